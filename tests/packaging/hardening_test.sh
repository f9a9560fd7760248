#!/usr/bin/env bash
# Checks that a release build compiled and linked the program with the hardening that this Debian
# release's dpkg-buildflags gives for all its features: the code generation flags that GCC records
# in each compile unit's debugging information, and full RELRO with immediate binding.
#
#     hardening_test.sh PROGRAM
#
# Exit status 77 (skipped) where dpkg-buildflags is not installed.
set -euo pipefail
program=$1

if ! command -v dpkg-buildflags >/dev/null; then
    echo "dpkg-buildflags is not installed: the build used its own fallback set"
    exit 77
fi
# The flags with every hardening feature on and not with all off, as the build takes them.
only_hardening() { # KIND
    comm -23 <(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1" | tr ' ' '\n' | sort -u) \
        <(DEB_BUILD_MAINT_OPTIONS=hardening=-all dpkg-buildflags --get "$1" | tr ' ' '\n' | sort -u)
}
# GCC records the code generation options (-f, -m), not the warnings.
mapfile -t wanted < <(only_hardening CXXFLAGS | grep -E '^-[fm]' || true)
if [ "${#wanted[@]}" -eq 0 ]; then
    echo "dpkg-buildflags gives no code generation flags for hardening" >&2
    exit 1
fi
echo "dpkg-buildflags: ${wanted[*]} $(only_hardening LDFLAGS | tr '\n' ' ')"

producers=$(readelf --debug-dump=info "$program" 2>/dev/null | grep -F 'DW_AT_producer' | grep -F 'GNU C++' | sort -u || true)
if [ -z "$producers" ]; then
    echo "$program holds no GCC compile units in its debugging information" >&2
    exit 1
fi
failed=0
for flag in "${wanted[@]}"; do
    # GCC records -fcf-protection by the level it means.
    recorded=$flag
    [ "$flag" = -fcf-protection ] && recorded=-fcf-protection=full
    if grep -v -q -e " $recorded\( \|$\)" <<<"$producers"; then
        echo "compiled without $flag:" >&2
        grep -v -e " $recorded\( \|$\)" <<<"$producers" | head -n 3 >&2
        failed=1
    fi
done

# The linker flags leave their marks in the program's headers.
headers=$(readelf --program-headers --dynamic "$program")
for flag in $(only_hardening LDFLAGS); do
    case "$flag" in
    -Wl,-z,relro) mark='GNU_RELRO' ;;
    -Wl,-z,now) mark='(FLAGS_1).*NOW' ;;
    *)
        echo "no check for the linker flag $flag" >&2
        failed=1
        continue
        ;;
    esac
    if ! grep -q -E "$mark" <<<"$headers"; then
        echo "linked without $flag: no $mark in its headers" >&2
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "compiled and linked with all of them"
exit "$failed"
