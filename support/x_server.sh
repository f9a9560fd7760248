#!/bin/sh
# The private X server of every test and benchmark, started the one way, from the shell
# (private_x_server.sh) and from Python (screen_reader.py): Xvfb on a free display, for local
# clients only. It writes the display's number to descriptor FD once it accepts clients.
#
#     x_server.sh FD SCREEN [XVFB_OPTION...]      (SCREEN as Xvfb takes it: 1024x768x24)
fd=$1
screen=$2
shift 2
exec Xvfb -displayfd "$fd" -nolisten tcp -screen 0 "$screen" "$@"
