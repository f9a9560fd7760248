#!/usr/bin/env bash
# Starts the program where the platform or display asked for cannot be opened, next to a working
# X server, and expects exit status 1 and one line on stderr that names what was asked for.
#
#     startup_messages_test.sh PROGRAM
set -u
. "$(dirname "$0")/../../support/private_x_server.sh"
program=$1

use_private_x_server 640x480x24
working=$x_display
# A display number with no server behind it.
absent=79
while [ -e "/tmp/.X11-unix/X$absent" ]; do
    absent=$((absent + 1))
done

# name | environment | arguments, quoted as in a shell | what the line must match | what it must not
# match (regular expressions)
cases=(
    "platform on the command line|DISPLAY=$working|-platform nonexistent|\"nonexistent\" given with -platform could not be opened\. Available platform plugins are: .*xcb|DISPLAY"
    "empty platform on the command line|DISPLAY=$working|-platform ''|the platform \"\" given with -platform could not be opened\. Available platform plugins are: .*xcb|DISPLAY"
    "platform on the command line, two dashes|DISPLAY=$working|--platform nonexistent|\"nonexistent\" given with -platform|DISPLAY"
    "display on the command line|DISPLAY=$working|-display :$absent|the display \":$absent\" given with -display could not be opened\.$|DISPLAY|Available"
    "platform and display on the command line|DISPLAY=$working|-platform xcb -display :$absent|the platform \"xcb\" given with -platform could not be opened on the display \":$absent\" given with -display\.$|DISPLAY"
    "platform in the environment|DISPLAY=$working QT_QPA_PLATFORM=nonexistent||\"nonexistent\" chosen with QT_QPA_PLATFORM could not be opened\. Available platform plugins are: .*offscreen|DISPLAY"
    "command line over the environment|DISPLAY=$working QT_QPA_PLATFORM=offscreen|-platform nonexistent|\"nonexistent\" given with -platform|QT_QPA_PLATFORM"
    "display in the environment|DISPLAY=:$absent||none could be opened with DISPLAY=\":$absent\"|-display"
    "empty platform in the environment, which Qt ignores|DISPLAY=:$absent QT_QPA_PLATFORM=||none could be opened with DISPLAY=\":$absent\"|QT_QPA_PLATFORM"
    "no display at all|||neither DISPLAY nor WAYLAND_DISPLAY is set|-display"
)

failed=0
for case in "${cases[@]}"; do
    IFS='|' read -r name environment quoted wanted unwanted <<<"$case"
    # The arguments as a shell reads them, so that one may be empty.
    eval "arguments=($quoted)"
    # shellcheck disable=SC2086 # the environment is a list of words
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $environment \
        timeout 30 "$program" "${arguments[@]}" >/dev/null 2>"$work/stderr"
    status=$?
    lines=$(wc -l <"$work/stderr")
    line=$(head -n 1 "$work/stderr")
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q -E "$wanted" <<<"$line" \
        || { [ -n "$unwanted" ] && grep -q -E "$unwanted" <<<"$line"; }; then
        echo "FAIL $name: status $status, stderr:" >&2
        cat "$work/stderr" >&2
        failed=1
    else
        echo "ok   $name: $line"
    fi
done
exit "$failed"
