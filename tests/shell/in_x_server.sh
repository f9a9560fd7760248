#!/usr/bin/env bash
# Runs a program in a private X server with a screen of the given size, on Qt's X11 platform.
#
#     in_x_server.sh SCREEN PROGRAM [ARGUMENT...]      (SCREEN as Xvfb takes it: 1024x768x24)
set -u
. "$(dirname "$0")/../../support/private_x_server.sh"
screen=$1
shift

work=$(mktemp -d)
cleanup() {
    [ -n "${x_server:-}" ] && kill "$x_server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

start_private_x_server "$work" "$screen" || exit 1
export DISPLAY=$x_display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
"$@"
