#!/usr/bin/env bash
# The same commit makes the same release: builds the release of the commit again, in another
# folder, later, as another user, in another time zone, locale and umask, and compares each file
# with those of a release made before. Where one differs, diffoscope shows where.
#
#     tests/release/reproducible_test.sh RELEASE_FOLDER [WORK_FOLDER]
#
# RELEASE_FOLDER is what scripts/release.sh printed; WORK_FOLDER (build-reproducible by default)
# gets the second build, in a clone of the commit under a folder name of another length.
set -euo pipefail
cd "$(dirname "$0")/../.."
first=$(realpath "$1")
work=$(realpath -m "${2:-build-reproducible}")
commit=$(git rev-parse HEAD)
rm -rf "$work"
mkdir -p "$work/home"
clone=$work/another-checkout-of-the-commit
git clone --quiet --no-hardlinks . "$clone"
git -C "$clone" checkout --quiet --detach "$commit"

second_build() {
    env -i PATH="$PATH" HOME="$work/home" USER=someone-else LOGNAME=someone-else TZ=Pacific/Kiritimati \
        LANG=ru_RU.UTF-8 CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-}" \
        bash -c 'umask 077 && "$0"/scripts/release.sh "$1"' "$clone" "$work/release"
}
# As another user as well, where this runs as root and can make the build that one's.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    chown -R nobody "$work"
    second=$(setpriv --reuid=nobody --regid=nogroup --clear-groups -- bash -c "$(declare -f second_build); work='$work' clone='$clone' second_build")
else
    second=$(second_build)
fi

# Each file that users take, and what makes it.
files=(project1.html project1.exe project1.msi "$(cd "$first" && ls ./*.deb)" "$(cd "$first" && ls ./*.tar.gz)" LICENSE SHA256SUMS)
failures=0
for file in "${files[@]}"; do
    file=${file#./}
    if cmp -s "$first/$file" "$second/$file"; then
        echo "same: $file ($(sha256sum <"$first/$file" | cut -c1-16))"
    else
        echo "FAIL: $file differs between the two builds" >&2
        failures=$((failures + 1))
        if command -v diffoscope >/dev/null; then
            diffoscope --text - --max-report-size 200000 "$first/$file" "$second/$file" >&2 || true
        fi
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "the commit's release is the same, bit for bit, built twice"
