#!/usr/bin/env bash
# The Windows Installer package's tables as msitools reads them: the project's version, name and
# publisher, an install for all users into Program Files, the Start-menu shortcut with the
# program's icon, the major upgrade, the Cyrillic code page, and inside it the program as built;
# what IT's tools read: the program's file version, the install location, the folder of an
# earlier installation found again, a summary that says what the package is, and the program
# closed before an upgrade or removal replaces it.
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
table File | grep -q "^project1.exe	Program	project1.exe	[0-9]*	$version.0	" ||
    fail "the File table does not give project1.exe the version $version.0"
table CustomAction | grep -q '^SetInstallLocation	51	ARPINSTALLLOCATION	\[INSTALLDIR\]' ||
    fail "ARPINSTALLLOCATION is not set to the installation's folder"
table AppSearch | grep -q '^INSTALLDIR	' && table RegLocator | grep -q '	2	Software\\project1	InstallDir	' &&
    table Registry | grep -q '	2	Software\\project1	InstallDir	\[INSTALLDIR\]	Program$' ||
    fail "INSTALLDIR is not kept in the registry and found there again"
# In the order that makes each work: the given folder kept around AppSearch, the install location
# once costing has settled the folder, the program closed before InstallValidate looks for files in use.
sequence() {
    table InstallExecuteSequence | awk -F '\t' -v action="$1" '$1 == action { print $3 }'
}
order=$(for action in KeepGivenFolder AppSearch UseGivenFolder CostFinalize SetInstallLocation CloseProgram \
    InstallValidate RemoveExistingProducts; do echo "$(sequence $action) $action"; done)
[ "$(echo "$order" | sort -n | cut -d' ' -f2 | tr '\n' ' ')" = "$(echo "$order" | cut -d' ' -f2 | tr '\n' ' ')" ] &&
    ! echo "$order" | grep -q '^ ' || fail "the actions are out of order or missing: $(echo "$order" | tr '\n' ' ')"
table CustomAction | grep -q "^CloseProgram	65	close_running	CloseRunning" && table Binary | grep -q "^close_running	" ||
    fail "the program is not asked to close before an upgrade"
summary=$(TZ=UTC msiinfo suminfo "$msi")
echo "$summary"
for expected in "Template: Intel;1049" "Author: $publisher" "Comments: Installs project1 $version " \
    "Keywords: Installer, project1"; do
    echo "$summary" | grep -q -F "$expected" || fail "the summary has no '$expected'"
done
echo "$summary" | grep -q "^Revision number (UUID): {[0-9A-F-]\{36\}}$" || fail "no package code in the summary"
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    created=$(LC_ALL=C TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%a %b %e %H:%M:%S %Y')
    echo "$summary" | grep -q -F "Created: $created" || fail "the summary's time is not $created"
fi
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
