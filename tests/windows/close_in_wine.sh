#!/usr/bin/env bash
# Starts the Windows program under Wine in a private X server, waits for its window, closes it
# as a window manager would (WM_DELETE_WINDOW) and expects the program to end by itself with
# status 0. The window must offer the window manager its icon.
#
#     close_in_wine.sh PREFIX PROGRAM CLOSE_WINDOW
set -u
. "$(dirname "$0")/../../support/private_x_server.sh"
export WINEPREFIX=$1
program=$2
close_window=$3
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
title="Управление без обратной связи"

work=$(mktemp -d)
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    wineserver --kill 2>/dev/null
    [ -n "${x_server:-}" ] && kill "$x_server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

start_private_x_server "$work" 1024x768x24 || exit 1
export DISPLAY=$x_display

start() {
    wine "$program" 2>"$work/program.log" &
    app=$!
    "$close_window" "$title" 60 >"$work/window"
}
if ! start; then
    # Wine's own start-up failures name its server; retry once on those alone.
    if grep -q -i wineserver "$work/program.log"; then
        echo "Wine did not start; retrying once" >&2
        kill "$app" 2>/dev/null
        wait "$app" 2>/dev/null
        wineserver --kill 2>/dev/null
        start || { cat "$work/program.log" >&2; exit 1; }
    else
        cat "$work/program.log" >&2
        exit 1
    fi
fi
cat "$work/window"
if ! grep -q 'icon sizes: [0-9]' "$work/window"; then
    echo "the window offers no icon" >&2
    exit 1
fi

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
