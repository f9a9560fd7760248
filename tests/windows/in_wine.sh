#!/usr/bin/env bash
# Runs a Windows program under Wine in a private X server, with the screen's scale set to DPI
# dots per inch (96 is 100 %), and passes on its exit status.
#
#     in_wine.sh PREFIX [DPI PROGRAM [ARGUMENT...]]
#
# The Wine prefix is made on first use; without a program that is all. Wine's server is stopped
# afterwards, so that the next run starts afresh on its own X server.
set -uo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=-all
# No installers for Wine's .NET or HTML engines: nothing here uses them.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ "${1:-}" = --in-x-server ]; then
    # The scale is the prefix's setting, so every run sets it before starting the program. The
    # Wine session that reg starts has the scale of the run before, and a session keeps the scale
    # it started with: a program started in it with the new scale finds on the screen, read back,
    # the window's background or black where its own window shows the field. So that session
    # ends here, and the program starts a new one that has the new scale throughout.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1
    wineserver --kill 2>/dev/null
    wineserver --wait 2>/dev/null
    shift 2
    wine "$@"
    exit
fi

unset DISPLAY WAYLAND_DISPLAY
# The screen holds the whole window even at a scale of 3.
in_x_server() {
    xvfb-run --auto-servernum --server-args="-nolisten tcp -screen 0 3072x2304x24" "$@"
}
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    in_x_server wineboot --init >/dev/null 2>&1
    wineserver --wait
fi
[ "$#" -eq 0 ] && exit 0

. "$(dirname "$0")/../../support/wine_retry.sh"
run_once() {
    in_x_server "$0" "$WINEPREFIX" --in-x-server "$@"
    local status=$?
    wineserver --kill 2>/dev/null
    wineserver --wait 2>/dev/null
    return "$status"
}
retry_if_wine_did_not_start in_wine.sh run_once "$@"
