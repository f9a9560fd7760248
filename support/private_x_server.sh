# Sourced by the tests that need an X server of their own.
#
#     start_private_x_server WORK_DIR SCREEN      (SCREEN as Xvfb takes it: 1024x768x24)
#
# Starts Xvfb on a free display and waits until it accepts clients; sets x_server to its process
# and x_display to its display name. Fails, showing the server's log, if it does not come up.
start_private_x_server() {
    local work=$1 screen=$2
    # The server picks a free display number and writes it to descriptor 3 once it accepts clients.
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "$screen" 3>"$work/display" 2>"$work/server.log" &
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
