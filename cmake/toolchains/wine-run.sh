#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine: CTest's emulator for the tests and for listing
# them. The Wine prefix belongs to the build folder, not to the home.
#
#     wine-run.sh PREFIX [PROGRAM [ARGUMENT...]]
#
# Without a program it only makes the prefix.
set -uo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}
# No installer for Wine's .NET or HTML engine on the prefix's first start: nothing here uses them.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Wine makes the prefix on its first start; the tests start in parallel, so one of them makes it
# under a lock while the others wait.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            wineboot --init >/dev/null 2>&1
            wineserver --wait
        fi
    ) 9>"$WINEPREFIX.lock"
fi
[ "$#" -eq 0 ] && exit 0

. "$(dirname "$0")/../../support/wine_retry.sh"
retry_if_wine_did_not_start wine-run.sh wine "$@"
