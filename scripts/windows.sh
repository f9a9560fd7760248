#!/usr/bin/env bash
# Installs what is missing, cross-builds the Windows program with MinGW-w64 into build-windows/
# and prints the path of project1.exe.
#
#     scripts/windows.sh                      # the program
#     scripts/windows.sh msi                  # and its Windows Installer package, signed if a
#                                             # certificate is given (scripts/sign.sh); prints the
#                                             # path of project1.msi instead
#     scripts/windows.sh test [CMAKE_OPTION...]  # and its tests, run under Wine in a private X server
#     scripts/windows.sh benchmark [RUNS]
#
# The icon is drawn by frontend/icon/make_icon, which runs on this machine, so that tool is built
# first for this machine, alone, in build-windows/host; the tests and the benchmark take their X
# client from there as well. Neither needs Qt: only the benchmark's bare Qt window does.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-build}
[ "$#" -gt 0 ] && shift
root=$PWD
host=build-windows/host

host_targets=(make_icon)
host_options=(-DBUILD_TESTING=OFF -DPROJECT1_BENCHMARKS=OFF -DPROJECT1_SHELL=OFF)
options=(-DBUILD_TESTING=OFF -DPROJECT1_BENCHMARKS=OFF)
case "$mode" in
build) scripts/dependencies.sh windows ;;
msi) scripts/dependencies.sh windows-msi ;;
test)
    scripts/dependencies.sh windows-test
    host_targets+=(close_window)
    host_options=(-DBUILD_TESTING=OFF -DPROJECT1_BENCHMARKS=OFF -DPROJECT1_SHELL=OFF -DPROJECT1_TEST_TOOLS=ON)
    # GoogleTest for the tests, built for Windows from Debian's sources.
    options=(-DBUILD_TESTING=ON "-DPROJECT1_CLOSE_WINDOW=$root/$host/support/close_window"
        -DPROJECT1_GTEST_SOURCES=/usr/src/googletest "$@")
    ;;
benchmark)
    scripts/dependencies.sh windows-benchmark
    host_targets+=(startup_benchmark)
    host_options=(-DBUILD_TESTING=OFF -DPROJECT1_BENCHMARKS=ON -DPROJECT1_SHELL=ON)
    options=(-DBUILD_TESTING=OFF -DPROJECT1_BENCHMARKS=ON
        "-DPROJECT1_STARTUP_BENCHMARK=$root/$host/benchmarks/startup_benchmark")
    ;;
*)
    echo "usage: $0 [msi|test|benchmark [RUNS]]" >&2
    exit 2
    ;;
esac

cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release "${host_options[@]}" >/dev/null
cmake --build "$host" --target "${host_targets[@]}"

scripts/build.sh build-windows "-DCMAKE_TOOLCHAIN_FILE=$root/cmake/toolchains/mingw-w64-i686.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DPROJECT1_WINDOWS=ON \
    "-DPROJECT1_MAKE_ICON=$root/$host/frontend/icon/make_icon" "${options[@]}"

case "$mode" in
msi)
    # The program is signed before it is packed, the package after.
    scripts/sign.sh build-windows/windows/project1.exe
    cmake --build build-windows --target project1_msi
    scripts/sign.sh build-windows/project1.msi
    echo "$root/build-windows/project1.msi"
    exit 0
    ;;
test) ctest --test-dir build-windows --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-2}" ;;
benchmark)
    build-windows/benchmarks/windows/startup_benchmark.sh "${1:-30}"
    support/in_wine.sh "$root/build-windows/benchmarks/windows/wine" --dpi 96 \
        build-windows/benchmarks/windows/step_feedback_benchmark.exe
    support/in_wine.sh "$root/build-windows/benchmarks/windows/wine" --dpi 96 \
        build-windows/benchmarks/windows/accessibility_request_benchmark.exe 5000 \
        "$root/build-windows/benchmarks/windows/bare_window.exe" \
        "$root/build-windows/benchmarks/windows/answering_window.exe" "$root/build-windows/windows/project1.exe"
    ;;
esac
echo "$root/build-windows/windows/project1.exe"
