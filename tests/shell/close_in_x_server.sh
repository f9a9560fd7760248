#!/usr/bin/env bash
# Starts the program in a private X server, waits for its window, checks that the window offers
# the window manager its icon in every size the build draws (PROJECT1_ICON_SIZES), closes it as a
# window manager would and expects the process to end by itself with status 0.
#
#     close_in_x_server.sh PROGRAM CLOSE_WINDOW
set -u
program=$1
close_window=$2
title="Управление без обратной связи"

work=$(mktemp -d)
server=""
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display number and writes it to descriptor 3 once it accepts clients.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/server.log" &
server=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$program" 2>"$work/program.log" &
app=$!
if ! "$close_window" "$title" 30 >"$work/window"; then
    cat "$work/program.log" >&2
    exit 1
fi
cat "$work/window"
for size in ${PROJECT1_ICON_SIZES:?the icon sizes of the build}; do
    if ! grep -q -w "${size}x${size}" "$work/window"; then
        echo "the window offers no ${size}x${size} icon" >&2
        exit 1
    fi
done

# The program must leave on its own within a few seconds.
for _ in $(seq 200); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$app" 2>/dev/null; then
    echo "the program was still running after its window was closed" >&2
    exit 1
fi
wait "$app"
status=$?
app=""
if [ "$status" -ne 0 ]; then
    echo "the program ended with status $status" >&2
    cat "$work/program.log" >&2
    exit 1
fi
echo "window closed, exit status 0"
