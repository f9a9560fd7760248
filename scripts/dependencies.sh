#!/usr/bin/env bash
# Makes sure the Debian packages needed for a purpose are installed.
#
#     scripts/dependencies.sh run|test|package|benchmark|web|web-benchmark
#
# As root it installs whatever is missing, showing apt's progress; otherwise it prints the one
# apt-get line to run as root and fails. When everything is there it does nothing at all.
set -euo pipefail

# libxkbcommon-dev only spares the "Could NOT find XKB" that Qt's CMake files print without it.
build=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libxkbcommon-dev)
run=(qt6-qpa-plugins fonts-dejavu-core)
package=(dpkg-dev file)
benchmark=(libbenchmark-dev xvfb xauth libxcb1-dev)
# The web edition: Emscripten (with node and acorn) and CMake; its tests add GoogleTest's sources
# and a headless browser driven through WebDriver.
web=(emscripten nodejs node-acorn cmake ninja-build python3)
web_test=(googletest chromium chromium-driver python3-selenium fonts-dejavu-core)
test=("${package[@]}" "${benchmark[@]}" "${web[@]}" "${web_test[@]}" libgtest-dev desktop-file-utils appstream
    binutils-mingw-w64-x86-64 libxml2-utils python3 lintian)

case "${1:-}" in
run) wanted=("${build[@]}" "${run[@]}") ;;
test) wanted=("${build[@]}" "${run[@]}" "${test[@]}") ;;
package) wanted=("${build[@]}" "${package[@]}") ;;
benchmark) wanted=("${build[@]}" "${run[@]}" "${benchmark[@]}") ;;
web) wanted=("${web[@]}") ;;
web-benchmark) wanted=("${web[@]}" "${web_test[@]}") ;;
*)
    echo "usage: $0 run|test|package|benchmark|web|web-benchmark" >&2
    exit 2
    ;;
esac

missing=()
for name in "${wanted[@]}"; do
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null)" != installed ]; then
        missing+=("$name")
    fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    # A fresh Debian system often has no sudo.
    echo "Some packages are missing. Install them as root, with either of:" >&2
    echo "    su -c 'apt-get install ${missing[*]}'" >&2
    echo "    sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
echo "Installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
# Waits for another apt to finish rather than failing at once.
apt-get -o DPkg::Lock::Timeout=600 update
apt-get -o DPkg::Lock::Timeout=600 install -y "${missing[@]}"
