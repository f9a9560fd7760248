# Sourced by the tests, benchmarks and Wine runs that need an X server of their own.
#
#     start_private_x_server WORK_DIR SCREEN [XVFB_OPTION...]   (SCREEN as Xvfb takes it: 1024x768x24)
#
# Starts Xvfb on a free display and waits until it accepts clients; sets x_server to its process
# and x_display to its display name. Fails, showing the server's log, if it does not come up.
start_private_x_server() {
    local work=$1 screen=$2
    shift 2
    "$(dirname "${BASH_SOURCE[0]}")/x_server.sh" 3 "$screen" "$@" 3>"$work/display" 2>"$work/server.log" &
    x_server=$!
    local _
    for _ in $(seq 200); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    if [ ! -s "$work/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$work/server.log" >&2
        return 1
    fi
    x_display=":$(head -n 1 "$work/display")"
}

#     use_private_x_server SCREEN [XVFB_OPTION...]              (as above; sets work, x_server, x_display)
#
# The whole set-up of a test script that runs in an X server of its own: makes a work folder
# (work), starts the server and points DISPLAY at it, with no Wayland display and no platform
# chosen for Qt, so that Qt takes its X11 one. On exit it first runs the script's own clean-up,
# the function before_x_server_stops where the script defines one, then stops the server and
# removes the folder. Exits with status 1 if the server does not come up.
use_private_x_server() {
    work=$(mktemp -d)
    trap stop_private_x_server EXIT
    start_private_x_server "$work" "$@" || exit 1
    export DISPLAY=$x_display
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

stop_private_x_server() {
    if declare -F before_x_server_stops >/dev/null; then
        before_x_server_stops
    fi
    [ -n "${x_server:-}" ] && kill "$x_server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
