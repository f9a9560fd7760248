#!/usr/bin/env bash
# Makes sure the Debian packages needed for a purpose are installed.
#
#     scripts/dependencies.sh run|test|package|benchmark|web|web-benchmark|windows|windows-msi|windows-test|windows-benchmark|release|debian-root
#
# As root it installs whatever is missing, showing apt's progress; otherwise it prints the one
# apt-get line to run as root and fails. When everything is there it does nothing at all.
set -euo pipefail

# The tools that run on the build machine (the icon's generator, the X client of the tests) need
# no Qt; only the Qt edition does.
host_tools=(g++ cmake ninja-build pkg-config zlib1g-dev)
# libxkbcommon-dev only spares the "Could NOT find XKB" that Qt's CMake files print without it;
# dpkg-dev's dpkg-buildflags gives the hardening of this Debian release; libdbus-1-dev lets the
# program ask the desktop's buses, with a bound, whether they answer before Qt waits on them.
build=("${host_tools[@]}" qt6-base-dev qt6-base-dev-tools libxkbcommon-dev dpkg-dev libdbus-1-dev)
run=(qt6-qpa-plugins fonts-dejavu-core)
package=(dpkg-dev file)
benchmark=(libbenchmark-dev xvfb libxcb1-dev)
# The web edition: Emscripten (with node and acorn) and CMake; its tests add GoogleTest's sources
# and headless browsers: Chromium driven through WebDriver, and Chromium and Firefox ESR driven
# through puppeteer-core, which npm installs into the build.
web=(emscripten nodejs node-acorn cmake ninja-build python3)
web_test=(googletest chromium chromium-driver python3-selenium fonts-dejavu-core firefox-esr npm)
# The GDI tests cross-build a 64-bit probe with MinGW-w64 and run it under Wine.
gdi_test=(g++-mingw-w64-x86-64-posix wine wine64)
# The screen-reader tests run Orca with its own buses, a speech-dispatcher speaking with espeak-ng
# into a sound server with no sound card, and keys sent through XTEST; Orca's locale is made from
# the sources in locales.
screen_reader_test=(orca python3-speechd speech-dispatcher speech-dispatcher-espeak-ng pulseaudio
    at-spi2-core python3-pyatspi dbus-daemon dbus-bin python3-xlib xvfb locales)
# The colour schemes' test shows the window in Qt 6's high-contrast styles, which adwaita-qt6 gives.
colour_scheme_test=(adwaita-qt6)
test=("${package[@]}" "${benchmark[@]}" "${web[@]}" "${web_test[@]}" "${gdi_test[@]}" "${screen_reader_test[@]}"
    "${colour_scheme_test[@]}" libgtest-dev desktop-file-utils appstream binutils-mingw-w64-x86-64 libxml2-utils python3
    lintian)
# The Windows edition: MinGW-w64 for 32-bit Windows, and Python for the layout generator; its
# icon is drawn by a tool of the host tools list. Its tests and benchmark run it under 32-bit
# Wine, which needs the i386 architecture; its tests need no Qt.
windows=("${host_tools[@]}" g++-mingw-w64-i686-posix binutils-mingw-w64-i686 python3)
# Its Windows Installer package is made with msitools (wixl, msibuild) and signed, when a
# certificate is given, with osslsigncode; the tests make a throw-away certificate with openssl.
windows_msi=(wixl msitools osslsigncode)
windows_msi_test=("${windows_msi[@]}" openssl)
wine=(wine wine32:i386 xvfb libxcb1-dev)
# The other builds that the tests run: Clang with either C++ library, and the exercise for
# Windows (32-bit and 64-bit) run under Wine, whose 32-bit part needs the i386 architecture.
other_builds=(clang libc++-dev libc++abi-dev g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
    wine wine64 wine32:i386)
debian_root=(debootstrap git)
# A release is every edition built from the commit's sources, which git gives; the test that
# builds it twice shows with diffoscope where two builds differ.
release=(git)
release_test=(git diffoscope-minimal)

case "${1:-}" in
run) wanted=("${build[@]}" "${run[@]}") ;;
test) wanted=("${build[@]}" "${run[@]}" "${test[@]}" "${other_builds[@]}" "${windows_msi_test[@]}" "${release_test[@]}") ;;
package) wanted=("${build[@]}" "${package[@]}") ;;
benchmark) wanted=("${build[@]}" "${run[@]}" "${benchmark[@]}") ;;
web) wanted=("${web[@]}") ;;
web-benchmark) wanted=("${web[@]}" "${web_test[@]}") ;;
windows) wanted=("${windows[@]}") ;;
windows-msi) wanted=("${windows[@]}" "${windows_msi[@]}") ;;
windows-test) wanted=("${windows[@]}" "${wine[@]}" googletest "${windows_msi_test[@]}") ;;
windows-benchmark) wanted=("${build[@]}" "${benchmark[@]}" "${windows[@]}" "${wine[@]}") ;;
release) wanted=("${build[@]}" "${package[@]}" "${web[@]}" "${windows[@]}" "${windows_msi[@]}" "${release[@]}") ;;
debian-root) wanted=("${debian_root[@]}") ;;
*)
    echo "usage: $0 run|test|package|benchmark|web|web-benchmark|windows|windows-msi|windows-test|windows-benchmark|release|debian-root" >&2
    exit 2
    ;;
esac

# What the installed packages provide counts as installed: a node from elsewhere brings its own
# npm, and conflicts with Debian's.
provided=" $(dpkg-query -W -f='${db:Status-Status} ${Provides}\n' 2>/dev/null |
    sed -n 's/^installed //p' | sed 's/ *([^)]*)//g' | tr ',\n' '  ') "
missing=()
for name in "${wanted[@]}"; do
    if [[ "$provided" == *" $name "* ]]; then
        continue
    fi
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null)" != installed ]; then
        missing+=("$name")
    fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0
# Packages of another architecture (wine32:i386) need that architecture added first.
add_i386=""
if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -q -x i386; then
    add_i386=yes
fi

if [ "$(id -u)" -ne 0 ]; then
    # A fresh Debian system often has no sudo.
    echo "Some packages are missing. Install them as root, with either of:" >&2
    if [ -n "$add_i386" ]; then
        echo "    su -c 'dpkg --add-architecture i386 && apt-get update && apt-get install ${missing[*]}'" >&2
        echo "    sudo dpkg --add-architecture i386 && sudo apt-get update && sudo apt-get install ${missing[*]}" >&2
    else
        echo "    su -c 'apt-get install ${missing[*]}'" >&2
        echo "    sudo apt-get install ${missing[*]}" >&2
    fi
    exit 1
fi
echo "Installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
if [ -n "$add_i386" ]; then
    dpkg --add-architecture i386
fi
# Waits for another apt to finish rather than failing at once.
apt-get -o DPkg::Lock::Timeout=600 update
apt-get -o DPkg::Lock::Timeout=600 install -y "${missing[@]}"
