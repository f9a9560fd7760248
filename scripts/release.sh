#!/usr/bin/env bash
# Makes a release of the commit checked out: every file that users take, in one folder, whose
# path it prints last:
#
#     project1.html                 the web edition, one page that works offline
#     project1.exe, LICENSE         the Windows program, which needs no installation
#     project1.msi                  its Windows Installer package
#     project1_VERSION_ARCH.deb     the Debian package, for the Debian release it is built on
#     project1-VERSION.tar.gz       the sources of the commit
#     SHA256SUMS                    the SHA-256 checksum of each of them
#
#     scripts/release.sh [FOLDER]   # FOLDER defaults to build-release
#
# Everything is built afresh from the commit's own sources (git archive), unpacked in
# FOLDER/source, whatever the work tree holds beside them, and every time stamp in the files is
# the commit's time (SOURCE_DATE_EPOCH): the same commit makes the same bytes, in any folder, at
# any time, for any user. Signing (scripts/sign.sh) adds signatures of the moment, and so does
# not: the release is unsigned unless a certificate is given.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencies.sh release
work=$(realpath -m "${1:-build-release}")
version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt | head -n 1)
[ -n "$version" ] || { echo "no VERSION in CMakeLists.txt" >&2; exit 1; }
commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "The work tree has changes that are not committed; the release is of commit $commit alone." >&2
fi
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
# Nothing of the machine's or the user's own gets into the files.
export TZ=UTC LC_ALL=C.UTF-8
umask 022

source=$work/source
release=$work/project1-$version
rm -rf "$source" "$release"
mkdir -p "$source" "$release"
git archive --format=tar.gz --prefix="project1-$version/" -o "$release/project1-$version.tar.gz" "$commit"
tar -xzf "$release/project1-$version.tar.gz" -C "$source" --strip-components=1

(
    cd "$source"
    scripts/web.sh >&2
    scripts/package.sh >&2
    scripts/windows.sh msi >&2
)
cp "$source/build-web/project1.html" "$source/build-windows/windows/project1.exe" \
    "$source/build-windows/project1.msi" "$source/build/package/"*.deb "$source/LICENSE" "$release/"
(cd "$release" && sha256sum -- * >SHA256SUMS.partial && mv SHA256SUMS.partial SHA256SUMS)
echo "Release of commit $commit, dated $(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC'):" >&2
cat "$release/SHA256SUMS" >&2
echo "$release"
