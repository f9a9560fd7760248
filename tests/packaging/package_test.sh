#!/usr/bin/env bash
# Builds the Debian package, checks its dependencies and contents, has lintian check it where
# lintian is installed (any error or warning fails), unpacks it into an empty folder and runs the
# unpacked program in an X server until its window is closed.
#
#     package_test.sh BUILD_DIR WORK_DIR CLOSE_IN_X_SERVER CLOSE_WINDOW APP_ID hardened|sanitized|clang
#
# A sanitizer build replaces the fortified C library calls with its own, so there lintian's note
# on them is expected. So it is in a Clang build where the C library is older than glibc 2.40,
# which fortifies printf calls only for GCC: those are the program's only fortifiable calls.
set -euo pipefail
build=$1
work=$2
close_in_x_server=$3
close_window=$4
app_id=$5
build_kind=$6

rm -rf "$work"
mkdir -p "$work"
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out" >cpack.log 2>&1) || {
    cat "$work/cpack.log" >&2
    exit 1
}
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
# Debian 13 renamed Qt Core's package with a t64 suffix: expect the name that this machine has.
t64=
if [ "$(dpkg-query -W -f='${db:Status-Status}' libqt6core6t64 2>/dev/null)" = installed ]; then
    t64=t64
fi
for needed in libc6 libstdc++6 libqt6core6$t64 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    if ! grep -q -x -F "$needed" <<<"$names"; then
        echo "the package does not depend on $needed" >&2
        exit 1
    fi
done

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/contents"
for path in ./usr/bin/project1 "./usr/share/applications/$app_id.desktop" \
    "./usr/share/metainfo/$app_id.metainfo.xml" "./usr/share/icons/hicolor/48x48/apps/$app_id.png" \
    ./usr/share/man/man1/project1.1.gz ./usr/share/doc/project1/copyright ./usr/share/doc/project1/changelog.gz; do
    if ! grep -q -x -F "$path" "$work/contents"; then
        echo "the package lacks $path" >&2
        exit 1
    fi
done

# Debian's own packages pass lintian with no error and no warning, and with none of its notes
# on missing hardening.
if command -v lintian >/dev/null; then
    lintian --display-info "$deb" >"$work/lintian.log" 2>&1 || true
    faults=$(grep -E '^(E|W): |^I: [^ ]+ hardening-' "$work/lintian.log" || true)
    glibc=$(getconf GNU_LIBC_VERSION | awk '{print $2}')
    if [ "$build_kind" = sanitized ] ||
        { [ "$build_kind" = clang ] && [ "$(printf '%s\n' "$glibc" 2.40 | sort -V | head -1)" != 2.40 ]; }; then
        faults=$(grep -v -F hardening-no-fortify-functions <<<"$faults" || true)
    fi
    if [ -n "$faults" ]; then
        echo "$faults" >&2
        echo "lintian finds fault with the package" >&2
        exit 1
    fi
    echo "lintian: $(grep -c -E '^[A-Z]: ' "$work/lintian.log" || true) notes, no errors or warnings"
else
    echo "lintian is not installed; the package goes unchecked by it"
fi

# Where the package overrides lintian's report of the AppStream validator's verdict, the reason is
# the one warning that the override names; the validator, run here on the package's files as
# lintian runs it, must find nothing else.
dpkg-deb -x "$deb" "$work/root"
overrides=$work/root/usr/share/lintian/overrides/project1
if [ -e "$overrides" ] && grep -q -x -F 'project1: appstream-metadata-validation-failed' "$overrides"; then
    if ! command -v appstreamcli >/dev/null; then
        echo "appstreamcli is not installed: the package's AppStream override goes unchecked" >&2
        exit 1
    fi
    appstreamcli validate-tree --no-net "$work/root" >"$work/appstream.log" 2>&1 || true
    others=$(grep -E '^ *[EW]: ' "$work/appstream.log" | grep -v -E ': url-homepage-missing( |$)' || true)
    if [ -n "$others" ]; then
        cat "$work/appstream.log" >&2
        echo "the AppStream validator finds more than the missing home page that lintian is told to let pass" >&2
        exit 1
    fi
    echo "AppStream: $(grep -c -E '^ *[EWI]: ' "$work/appstream.log" || true) notes, no warning but the overridden one"
fi

"$close_in_x_server" "$work/root/usr/bin/project1" "$close_window"
