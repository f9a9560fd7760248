#!/usr/bin/env bash
# Tries the project as a new user of a Debian release would: makes a fresh Debian root with
# debootstrap (or reuses the one it made before), clones this checkout's committed state into
# it and runs the README's test command there as root. Needs root itself.
#
#     scripts/test-in-debian.sh SUITE [SOURCES]
#
# SUITE is bookworm or trixie. SOURCES says what the root's apt takes packages from: `updated`
# (the default) is the release with its updates and security updates, as a new installation has
# them; `main` is the release's main alone, as debootstrap leaves it, so the packages stay those
# of the last point release. Each kind has a root of its own, build-debian/SUITE or
# build-debian/SUITE-main; a second run reuses it, with its packages and builds.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$(pwd -P)
suite=${1:-}
kind=${2:-updated}
usage() {
    echo "usage: $0 bookworm|trixie [updated|main]" >&2
    exit 2
}
case "$suite" in
bookworm | trixie) ;;
*) usage ;;
esac
case "$kind" in
updated) name=$suite ;;
main) name=$suite-main ;;
*) usage ;;
esac
[ $# -le 2 ] || usage
if [ "$(id -u)" -ne 0 ]; then
    echo "$0 needs root: it runs debootstrap, chroot and mount" >&2
    exit 1
fi
# Made by this script: the marker in the root says so, and keeps a run inside from starting another.
marker=.project1-test-root
if [ -e "/$marker" ]; then
    echo "$0: already inside a test root; not going deeper" >&2
    exit 1
fi

scripts/dependencies.sh debian-root
root=$project/build-debian/$name
clone=/root/project1

mounted=()
cleanup() {
    # Whatever the tests left running inside the root goes first, so that its mounts can go.
    local link pid
    for link in /proc/[0-9]*/root; do
        if [ "$(readlink "$link" 2>/dev/null)" = "$root" ]; then
            pid=${link#/proc/}
            kill -KILL "${pid%/root}" 2>/dev/null || true
        fi
    done
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
mount_in_root() { # TYPE_OR_--bind SOURCE TARGET
    mkdir -p "$root$3"
    if [ "$1" = --bind ]; then
        mount --bind "$2" "$root$3"
    else
        mount -t "$1" "$2" "$root$3"
    fi
    mounted+=("$root$3")
}

# The host's own Debian mirrors: the archive of its main suite, and that of its security updates.
mirrors=$(apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE)' | sort -u)
mirror=$(awk '$2 !~ /-/ { print $1; exit }' <<<"$mirrors")
security=$(awk '$2 ~ /-security$/ { print $1; exit }' <<<"$mirrors")
if [ -z "$mirror" ]; then
    echo "no Debian mirror found in the host's apt configuration" >&2
    exit 1
fi
sources="deb $mirror $suite main"
if [ "$kind" = updated ]; then
    # What a new installation has: the release with its updates and its security updates.
    sources+="
deb $mirror $suite-updates main"
    if [ -n "$security" ]; then
        sources+="
deb $security $suite-security main"
    fi
fi

if [ ! -e "$root/$marker" ]; then
    if [ -e "$root" ]; then
        # An earlier run stopped half-way. Nothing of the host may be mounted there now.
        if findmnt -rn -o TARGET | grep -q -F "$root"; then
            echo "$root still has mounts; unmount them first" >&2
            exit 1
        fi
        rm -rf --one-file-system "$root"
    fi
    echo "== debootstrap $suite from $mirror (sources: $kind)" >&2
    mkdir -p "$root"
    debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$project/build-debian/$name.log" 2>&1 || {
        tail -20 "$project/build-debian/$name.log" >&2
        exit 1
    }
    # Like any container: services that packages install are not started.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod +x "$root/usr/sbin/policy-rc.d"
    touch "$root/$marker"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The root trusts the local certificate authorities that this machine trusts, as a new machine set
# up on the same network would: a network that reaches the npm registry through a proxy of its own
# needs them. Debian keeps them in /usr/local/share/ca-certificates.
mkdir -p "$root/usr/local/share/ca-certificates"
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
fi
# As in container images, packages are not kept once installed: the root is big enough as it is.
printf 'APT::Keep-Downloaded-Packages "false";\n' >"$root/etc/apt/apt.conf.d/no-package-cache"
rm -f "$root"/var/cache/apt/archives/*.deb
upgrade=
if [ "$(cat "$root/etc/apt/sources.list" 2>/dev/null)" != "$sources" ]; then
    printf '%s\n' "$sources" >"$root/etc/apt/sources.list"
    upgrade=yes
fi

# The committed state of this checkout; builds (ignored by git) stay for the next run.
if [ ! -d "$root$clone/.git" ]; then
    git clone --quiet --no-checkout "$project" "$root$clone"
fi
git -C "$root$clone" fetch --quiet "$project" HEAD
git -C "$root$clone" checkout --quiet --force --detach FETCH_HEAD
git -C "$root$clone" clean --quiet -d --force

mount_in_root proc proc /proc
mount_in_root sysfs sysfs /sys
mount_in_root --bind /dev /dev
mount_in_root --bind /dev/pts /dev/pts
mount_in_root tmpfs tmpfs /dev/shm

# node takes its certificate authorities from its own list unless told of the system's.
environment=(HOME=/root LANG=C.UTF-8 TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt)
[ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ] && environment+=("CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL")
if [ -n "$upgrade" ]; then
    echo "== bringing Debian $suite up to date" >&2
    chroot "$root" /usr/bin/env -i "${environment[@]}" DEBIAN_FRONTEND=noninteractive \
        sh -c 'apt-get update -qq && apt-get full-upgrade -y -qq' >"$project/build-debian/$name-upgrade.log" 2>&1 || {
        tail -20 "$project/build-debian/$name-upgrade.log" >&2
        rm -f "$root/etc/apt/sources.list" # so that the next run tries again
        exit 1
    }
fi

# The Windows edition and its tests need no Qt: where the root has none yet, as a new one has
# not, they are built and run first, and must leave it without Qt. Their Wine prefix is their
# own: made by the 32-bit Wine alone, it could not run the 64-bit programs of scripts/test.sh.
qt_installed() { # prints the Qt packages installed in the root
    chroot "$root" dpkg-query -W -f='${Package} ${db:Status-Status}\n' 'libqt6*' 2>/dev/null | grep ' installed$'
}
if ! qt_installed >/dev/null; then
    echo "== scripts/windows.sh test in Debian $suite, with no Qt installed" >&2
    chroot "$root" /usr/bin/env -i "${environment[@]}" bash -c "cd $clone && scripts/windows.sh test -DPROJECT1_WINE_PREFIX=$clone/build-windows/wine-without-qt" &
    wait $!
    rm -rf --one-file-system "$root$clone/build-windows/wine-without-qt"
    if qt_installed >&2; then
        echo "the Windows edition's tests installed Qt" >&2
        exit 1
    fi
fi

# Where the root already has its certificate store, the authorities copied in join it now; a new
# root's store takes them in when the package that makes it is installed.
if [ -x "$root/usr/sbin/update-ca-certificates" ]; then
    chroot "$root" /usr/sbin/update-ca-certificates >/dev/null
fi

echo "== scripts/test.sh in Debian $suite, sources: $kind ($(nproc) cores)" >&2
# In the background, so that a signal to this script cleans up at once rather than after the tests.
chroot "$root" /usr/bin/env -i "${environment[@]}" bash -c "cd $clone && scripts/test.sh" &
wait $!
