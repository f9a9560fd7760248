#!/usr/bin/env bash
# Starts the program in a private X server, waits for its window, checks that the window offers
# the window manager its icon in every size the build draws (PROJECT1_ICON_SIZES), closes it as a
# window manager would and expects the process to end by itself with status 0.
#
#     close_in_x_server.sh PROGRAM CLOSE_WINDOW
set -u
. "$(dirname "$0")/../../support/private_x_server.sh"
. "$(dirname "$0")/../../support/expect_clean_exit.sh"
program=$1
close_window=$2
title="Управление без обратной связи"

app=""
before_x_server_stops() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
}
use_private_x_server 1024x768x24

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

expect_clean_exit "$app" "$work/program.log" || exit 1
app=""
