#!/usr/bin/env bash
# The Windows Installer package's tables as msitools reads them: the project's version, name and
# publisher, an install for all users into Program Files, the Start-menu shortcut with the
# program's icon, the major upgrade, the Cyrillic code page, and inside it the program as built.
#
#     msi_tables_test.sh MSI PROGRAM VERSION TITLE PUBLISHER WORK_DIR
set -u
msi=$1 program=$2 version=$3 title=$4 publisher=$5 work=$6
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
table() {
    msiinfo export "$msi" "$1" | tr -d '\r'
}
property() {
    table Property | awk -F '\t' -v name="$1" '$1 == name { print $2 }'
}

msiinfo tables "$msi" >/dev/null || exit 1
[ "$(property ProductVersion)" = "$version" ] || fail "ProductVersion is '$(property ProductVersion)', not $version"
[ "$(property ProductName)" = "$title" ] || fail "ProductName is '$(property ProductName)'"
[ "$(property Manufacturer)" = "$publisher" ] || fail "Manufacturer is '$(property Manufacturer)'"
[ "$(property ALLUSERS)" = 1 ] || fail "not installed for all users (ALLUSERS '$(property ALLUSERS)')"
[ "$(property ARPPRODUCTICON)" = project1.ico ] || fail "no icon in the installed programs"
[ "$(property UpgradeCode)" = "{71E1A237-9029-4180-926A-A6D8B7129D36}" ] || fail "another upgrade code"
[[ "$(property ProductCode)" =~ ^\{[0-9A-F-]{36}\}$ ]] || fail "no product code"
table _ForceCodepage | grep -q '^1251	_ForceCodepage$' || fail "the database's code page is not 1251"
table Directory | grep -q '^INSTALLDIR	ProgramFilesFolder	project1$' || fail "not installed into Program Files\\project1"
table Shortcut | grep -q "^StartMenuShortcut	ProgramMenuFolder	$title	StartMenuShortcut	\[INSTALLDIR\]project1.exe	.*	project1.ico	" ||
    fail "no Start-menu shortcut named $title to project1.exe with its icon"
table Upgrade | grep -q "WIX_UPGRADE_DETECTED" || fail "no major upgrade"
table InstallExecuteSequence | grep -q '^RemoveExistingProducts' || fail "an upgrade would not remove the earlier version"

rm -rf "$work"
mkdir -p "$work"
msiextract -C "$work" "$msi" >/dev/null || fail "msiextract cannot unpack the package"
extracted=$(find "$work" -name project1.exe)
[ "$(echo "$extracted" | grep -c .)" -eq 1 ] && cmp -s "$extracted" "$program" ||
    fail "the package does not carry the built project1.exe: '$extracted'"
[ "$(find "$work" -type f | wc -l)" -eq 1 ] || fail "the package installs more than the program: $(find "$work" -type f)"

[ "$failures" -eq 0 ] || exit 1
echo "$msi: version $version, for all users in Program Files, shortcut, upgrade; carries the program"
