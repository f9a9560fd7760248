#!/usr/bin/env bash
# Starts the Windows program under Wine in a private X server, waits for its window, closes it
# as a window manager would (WM_DELETE_WINDOW) and expects the program to end by itself with
# status 0. The window must offer the window manager its icon.
#
#     close_in_wine.sh PREFIX PROGRAM CLOSE_WINDOW
set -u
. "$(dirname "$0")/../../support/private_x_server.sh"
. "$(dirname "$0")/../../support/expect_clean_exit.sh"
export WINEPREFIX=$1
program=$2
close_window=$3
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
title="Управление без обратной связи"

app=""
before_x_server_stops() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    wineserver --kill 2>/dev/null
}
use_private_x_server 1024x768x24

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

expect_clean_exit "$app" "$work/program.log" || exit 1
app=""
