#!/usr/bin/env bash
# Starts the Windows program under Wine, waits for its window, closes it as a window manager
# would (WM_DELETE_WINDOW) and expects the program to end by itself with status 0. The window must
# offer the window manager its icon. Run through support/in_wine.sh, which gives it Wine's
# settings and a private X server, and runs it once more if Wine did not start.
#
#     in_wine.sh PREFIX --dpi 96 --run close_in_wine.sh PROGRAM CLOSE_WINDOW
set -u
. "$(dirname "$0")/../../support/expect_clean_exit.sh"
program=$1
close_window=$2
title="Управление без обратной связи"

work=$(mktemp -d)
app=""
clean_up() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    rm -rf "$work"
}
trap clean_up EXIT

wine "$program" 2>"$work/program.log" &
app=$!
if ! "$close_window" "$title" 60 >"$work/window"; then
    # Wine's own start-up failures name its server, which tells in_wine.sh to retry.
    cat "$work/program.log" >&2
    exit 1
fi
cat "$work/window"
if ! grep -q 'icon sizes: [0-9]' "$work/window"; then
    echo "the window offers no icon" >&2
    exit 1
fi

expect_clean_exit "$app" "$work/program.log" || exit 1
app=""
