#!/usr/bin/env bash
# Runs a program in a private X server with a screen of the given size, on Qt's X11 platform.
#
#     in_x_server.sh SCREEN PROGRAM [ARGUMENT...]      (SCREEN as Xvfb takes it: 1024x768x24)
set -u
. "$(dirname "$0")/../../support/private_x_server.sh"
screen=$1
shift

use_private_x_server "$screen"
"$@"
