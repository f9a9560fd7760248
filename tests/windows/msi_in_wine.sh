#!/usr/bin/env bash
# The Windows Installer package as a school's IT uses it, under Wine: a silent install for all
# users, the program started through its Start-menu shortcut, a silent upgrade by a later
# version, a refused downgrade, a silent uninstall, and then nothing of ours left: no file, no
# shortcut, no registry key, no entry in the installed programs. Then the same version built
# again, installed over the first: the same product, one entry; and an install into a folder of
# one's own, which the upgrade keeps without being told. Last, the upgrade and the uninstall while
# the program runs: its window is closed, as its close box does, and nothing is left to a restart.
#
#     msi_in_wine.sh PREFIX MSI LATER_MSI PROGRAM MSI_PROBE CLOSE_WINDOW TITLE REBUILT_MSI LATER_PROGRAM
#
# PROGRAM is the project1.exe that the package must carry, LATER_PROGRAM the one of LATER_MSI.
# Whatever the outcome, the packages are uninstalled at the end, so that the prefix, which other
# tests share, is as it was.
set -u
here=$(dirname "$0")
export WINEPREFIX=$1
msi=$2 later=$3 program=$4 probe=$5 close_window=$6 title=$7 rebuilt=$8 later_program=$9
export WINEDEBUG=-all
# No .NET or HTML engine; and no menu entries of the Unix desktop for the shortcuts, which would
# be left in the home folder, outside the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# msiexec needs no display: it installs silently.
unset DISPLAY WAYLAND_DISPLAY
upgrade_code="{71E1A237-9029-4180-926A-A6D8B7129D36}"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
product_code() {
    msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' '$1 == "ProductCode" { print $2 }'
}
product_version() {
    msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' '$1 == "ProductVersion" { print $2 }'
}
products() {
    wine "$probe" products "$upgrade_code" | tr -d '\r'
}
# Windows puts the shortcut of a package for all users in their common Programs folder; Wine 8
# puts it in the installing user's. Either is found.
our_shortcuts() {
    wine "$probe" shortcuts | tr -d '\r' | grep -F "$title.lnk"
}
uninstall_everything() {
    # Every product of ours, whichever build installed it.
    local code
    for code in $(products | cut -f1); do
        wine msiexec /x "$code" /qn
    done
}
cleanup() {
    uninstall_everything
    wineserver --kill 2>/dev/null
    wineserver --wait 2>/dev/null
}
trap cleanup EXIT

"$here/../../support/in_wine.sh" "$WINEPREFIX" || exit 1
first_code=$(product_code "$msi")
later_code=$(product_code "$later")
first_version=$(product_version "$msi")
later_version=$(product_version "$later")
[ -n "$first_code" ] && [ -n "$later_code" ] || { echo "no product code in the packages" >&2; exit 1; }
# A run killed before its clean-up may have left an installation.
uninstall_everything

# Installs a package and expects the installed programs list to hold it alone.
install_and_expect() { # MSI PRODUCT_CODE VERSION [STEP]
    local step=${4:-install} listed
    echo "== msiexec /i $(basename "$1") /qn${4:+ (the $4)}"
    wine msiexec /i "$1" /qn || fail "the $step ended with status $?"
    listed=$(products)
    echo "$listed"
    [ "$listed" = "$2	$3	$title	Steering exercise developers" ] ||
        fail "after the $step, the installed programs list: '$listed'"
}

install_and_expect "$msi" "$first_code" "$first_version"
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$first_code"
wine reg query "$uninstall_key" /reg:32 /v DisplayVersion 2>/dev/null | grep -q "REG_SZ *$first_version" ||
    fail "no DisplayVersion $first_version in $uninstall_key"

location=$(wine reg query "$uninstall_key" /reg:32 /v InstallLocation 2>/dev/null | tr -d '\r' |
    sed -n 's/.*REG_SZ *//p')
echo "InstallLocation: $location"
case "$location" in
'C:\Program Files\project1\' | 'C:\Program Files (x86)\project1\') ;;
*) fail "the installed programs list has no InstallLocation of Program Files\project1: '$location'" ;;
esac

# The same version built again is the same product: installed over the first, it repairs it.
[ "$(product_code "$rebuilt")" = "$first_code" ] || fail "the rebuilt package has another product code"
install_and_expect "$rebuilt" "$first_code" "$first_version" "reinstall of the rebuilt package"

shortcut=$(our_shortcuts)
echo "$shortcut"
[ "$(echo "$shortcut" | grep -c .)" -eq 1 ] || fail "not one Start-menu shortcut named $title: '$shortcut'"
target=$(echo "$shortcut" | cut -f2)
working=$(echo "$shortcut" | cut -f3)
icon=$(echo "$shortcut" | cut -f4)
# Program Files: "Program Files (x86)" in a 64-bit prefix, as on 64-bit Windows.
case "$target" in
'C:\Program Files\project1\project1.exe' | 'C:\Program Files (x86)\project1\project1.exe') ;;
*) fail "the shortcut's target is not project1.exe in Program Files: '$target'" ;;
esac
[ "$working" = "${target%project1.exe}" ] || fail "the shortcut starts in '$working', not the program's folder"
[[ "$icon" == *project1.ico ]] && [ -s "$(winepath -u "$icon" 2>/dev/null)" ] ||
    fail "the shortcut's icon is not the program's: '$icon'"
installed_program=$(winepath -u "$target" 2>/dev/null)
cmp -s "$installed_program" "$program" || fail "the installed $target is not the built program"
install_folder=$(dirname "$installed_program")

echo "== the shortcut's target, started and closed"
# The program starts a Wine session of its own, on the private X server of the script.
wineserver --kill 2>/dev/null
wineserver --wait 2>/dev/null
"$here/../../support/in_wine.sh" "$WINEPREFIX" --dpi 96 --run "$here/close_in_wine.sh" "$target" "$close_window" || fail "the installed program did not start and end cleanly"

install_and_expect "$later" "$later_code" "$later_version" upgrade
wine reg query "$uninstall_key" /reg:32 >/dev/null 2>&1 && fail "the earlier version's entry is still there"
[ "$(our_shortcuts | grep -c .)" -eq 1 ] || fail "not one shortcut after the upgrade"
cmp -s "$installed_program" "$later_program" || fail "not the later program in Program Files after the upgrade"

echo "== msiexec /i $(basename "$msi") /qn (a downgrade, refused)"
wine msiexec /i "$msi" /qn && fail "the earlier version installed over the later one"
[ "$(products | cut -f1)" = "$later_code" ] || fail "the refused downgrade changed what is installed"

echo "== msiexec /x $later_code /qn"
wine msiexec /x "$later_code" /qn || fail "the uninstall ended with status $?"
left=$(products)
[ -z "$left" ] || fail "still installed: '$left'"
left=$(our_shortcuts)
[ -z "$left" ] || fail "shortcut left: '$left'"
[ ! -e "$install_folder" ] || fail "left in Program Files: $(ls -A "$install_folder")"
for key in "HKLM\\Software\\project1" "$uninstall_key" \
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$later_code"; do
    for view in 32 64; do
        wine reg query "$key" /reg:$view >/dev/null 2>&1 && fail "registry key left: $key (/reg:$view)"
    done
done
# The registry as saved to disk holds no trace of either product.
wineserver --kill 2>/dev/null
wineserver --wait 2>/dev/null
for code in "$first_code" "$later_code"; do
    grep -l -F "${code#\{}" "$WINEPREFIX"/*.reg && fail "$code is still in the registry"
done
grep -q -i 'Software\\\\project1\]\|Wow6432Node\\\\project1\]' "$WINEPREFIX/system.reg" && fail "our registry key is still there"

# Into a folder of one's own, which the upgrade keeps; the uninstall, by product code, removes it.
# Without a space: Wine 10's msiexec refuses any property on its command line whose value holds
# one, whatever the property (it ends with status 103), which Windows takes when it is quoted.
custom='C:\School\Steering-exercise\'
custom_folder=$(winepath -u "$custom" 2>/dev/null)
echo "== msiexec /i $(basename "$msi") /qn INSTALLDIR=$custom"
wine msiexec /i "$msi" /qn "INSTALLDIR=$custom" || fail "the install into $custom ended with status $?"
cmp -s "$custom_folder/project1.exe" "$program" || fail "no project1.exe in $custom"
install_and_expect "$later" "$later_code" "$later_version" "upgrade without INSTALLDIR"
cmp -s "$custom_folder/project1.exe" "$later_program" || fail "the upgrade did not keep $custom"
[ ! -e "$install_folder" ] || fail "the upgrade installed into Program Files too"
echo "== msiexec /x $later_code /qn"
wine msiexec /x "$later_code" /qn || fail "the uninstall ended with status $?"
[ -z "$(products)" ] || fail "still installed: '$(products)'"
[ ! -e "$custom_folder" ] || fail "left in $custom: $(ls -A "$custom_folder")"

# While the program runs, started from its folder as a user would: the upgrade, and then the
# uninstall, close its window as its close box does and wait for it to end, so that it ends with
# status 0, the package's own program takes its place, and nothing is left to a restart: msiexec
# returns 0 (not 3010), its log says that the program was closed, and no file waits to be renamed.
. "$here/../../support/private_x_server.sh"
. "$here/../../support/expect_clean_exit.sh"
running=$(mktemp -d)
pending_renames() {
    wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations 2>/dev/null |
        tr -d '\r' | grep REG_
}
while_running() { # STEP MSIEXEC_ARGUMENT...
    local step=$1 app status log="$running/$1.log"
    shift
    echo "== the $step while the program runs: msiexec $1 $(basename "$2") /qn /norestart /l*v $step.log"
    wine "$target" 2>"$running/program.log" &
    app=$!
    if ! wine "$probe" window "$title" >/dev/null; then
        fail "the installed program showed no window before the $step"
        kill "$app" 2>/dev/null
        return
    fi
    wine msiexec "$@" /qn /norestart /l*v "$(winepath -w "$log" 2>/dev/null)"
    status=$?
    # Wine passes on the low 8 bits of msiexec's status: 194 is 3010, a restart needed.
    [ "$status" -eq 194 ] && status="3010, a restart needed"
    [ "$status" = 0 ] || fail "the $step while the program runs ended with status $status"
    kill -0 "$app" 2>/dev/null && fail "the program still ran when the $step had ended"
    expect_clean_exit "$app" "$running/program.log" || fail "the program did not end cleanly on the $step"
    # The package says in its log what became of the program; IT looks there for what is left.
    grep -a 'CloseProgram: project1.exe was asked to close and has ended' "$log" ||
        fail "the $step's log does not say that the program was closed: $(grep -a 'CloseProgram:' "$log")"
    [ -z "$(pending_renames)" ] || fail "after the $step, files wait for a restart: $(pending_renames)"
}
if start_private_x_server "$running" 1024x768x24; then
    # Wine's session starts again, on that display.
    wineserver --kill 2>/dev/null
    wineserver --wait 2>/dev/null
    export DISPLAY=$x_display
    wine msiexec /i "$msi" /qn /norestart || fail "the install before the running upgrade ended with status $?"
    # Where the package cannot reach the program's window (it runs in another user's session),
    # Windows Installer's Restart Manager asks the program to end, as a logoff would.
    echo "== the program asked to end as Restart Manager does"
    wine "$target" 2>"$running/program.log" &
    app=$!
    wine "$probe" end_session "$title" || fail "the program did not agree to end"
    expect_clean_exit "$app" "$running/program.log" || fail "the program did not end as Restart Manager asks"
    while_running upgrade /i "$later"
    listed=$(products)
    [ "$listed" = "$later_code	$later_version	$title	Steering exercise developers" ] ||
        fail "after the upgrade while the program ran, the installed programs list: '$listed'"
    cmp -s "$installed_program" "$later_program" || fail "the upgrade while the program ran did not install the later program"
    while_running uninstall /x "$later_code"
    [ -z "$(products)" ] || fail "still installed after the uninstall while the program ran: '$(products)'"
    [ ! -e "$install_folder" ] || fail "left in Program Files: $(ls -A "$install_folder")"
    wineserver --kill 2>/dev/null
    wineserver --wait 2>/dev/null
    unset DISPLAY
    kill "$x_server" 2>/dev/null
    wait "$x_server" 2>/dev/null
else
    fail "no X server for the program to run in"
fi
rm -rf "$running"

if [ "$failures" -ne 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "installed, started, upgraded and uninstalled; nothing left"
