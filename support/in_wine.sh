#!/usr/bin/env bash
# Runs a Windows program under Wine and passes on its exit status: CTest's emulator for the
# cross-built tests, and the Windows edition's tests, each in a private X server at a screen scale.
#
#     in_wine.sh PREFIX                                   makes the Wine prefix; that is all
#     in_wine.sh PREFIX PROGRAM [ARGUMENT...]             runs it on the display it is given, if any
#     in_wine.sh PREFIX --dpi DPI PROGRAM [ARGUMENT...]   in a private X server, the screen's scale
#                                                         set to DPI dots per inch (96 is 100 %)
#     in_wine.sh PREFIX [--dpi DPI] --run COMMAND [ARGUMENT...]
#                                                         a command of this machine in place of a
#                                                         program, with Wine's settings: a test that
#                                                         starts programs under Wine itself
#
# The Wine prefix belongs to the build folder, not to the home, and is made on first use. In a
# private X server Wine's server is stopped before and after, so that the next run starts afresh
# on its own X server. Wine sometimes fails to start its server when many programs start at once:
# a run that fails with an error naming the server (Wine's own start-up failures do, a failing
# program's never do) is run once more.
set -uo pipefail
. "$(dirname "$0")/private_x_server.sh"
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}
# No installer for Wine's .NET or HTML engine on the prefix's first start: nothing here uses them.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Wine makes the prefix on its first start; tests start in parallel, so one of them makes it under
# a lock while the others wait.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            env -u DISPLAY -u WAYLAND_DISPLAY wineboot --init >/dev/null 2>&1
            wineserver --wait
        fi
    ) 9>"$WINEPREFIX.lock"
fi
[ "$#" -eq 0 ] && exit 0

dpi=""
if [ "$1" = --dpi ]; then
    dpi=$2
    shift 2
fi
command=(wine)
if [ "${1:-}" = --run ]; then
    command=()
    shift
fi

stop_wine() {
    wineserver --kill 2>/dev/null
    wineserver --wait 2>/dev/null
}

run_once() {
    if [ -z "$dpi" ]; then
        "${command[@]}" "$@"
        return
    fi
    (
        # The screen holds the whole window even at a scale of 3.
        use_private_x_server 3072x2304x24
        # The scale is the prefix's setting, so every run sets it before starting the program.
        # The Wine session that reg starts has the scale of the run before, and a session keeps
        # the scale it started with: a program started in it with the new scale finds on the
        # screen, read back, the window's background or black where its own window shows the
        # field. So that session ends here, and the program starts a new one that has the new
        # scale throughout.
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
        stop_wine
        "${command[@]}" "$@"
        status=$?
        stop_wine
        exit "$status"
    )
}

errors=$(mktemp)
run_once "$@" 2>"$errors"
status=$?
cat "$errors" >&2
if [ "$status" -ne 0 ] && grep -q -i 'wineserver\|wine: .*server' "$errors"; then
    echo "in_wine.sh: Wine did not start (status $status); retrying once" >&2
    run_once "$@"
    status=$?
fi
rm -f "$errors"
exit "$status"
