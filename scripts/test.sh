#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, in this order:
#   1. the web edition's core tests under node;
#   2. every other test in the normal build, which also compiles the benchmarks and tests the web
#      page in its browsers;
#   3. the same in a build with AddressSanitizer and UndefinedBehaviorSanitizer;
#   4. the Windows edition's tests under Wine;
#   5. four more builds of the tests that fit them: Clang, the exercise with libc++, and the
#      exercise for 32-bit and 64-bit Windows, under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencies.sh test
jobs=$(nproc)
# A test that fails runs once more, and fails the run only if it fails again: the screen reader's
# tests drive Orca and a browser in real time, and on a machine busy with every other test Orca
# has now and then missed a focus change. What failed first is still printed.
tests=(--output-on-failure --parallel "$jobs" --repeat until-pass:2)
# The builds that run programs under Wine share one Wine prefix: each is over a gigabyte.
wine_prefix=-DPROJECT1_WINE_PREFIX=$PWD/build/wine

page=$(scripts/web.sh -DBUILD_TESTING=ON)
ctest --test-dir build-web "${tests[@]}"

scripts/build.sh build -DBUILD_TESTING=ON -DPROJECT1_BENCHMARKS=ON -DPROJECT1_WEB_PAGE="$page" "$wine_prefix"
# Without npm's registry, the tests that need its packages are skipped: CTest names them, and
# its JUnit report, read here, holds why.
ctest --test-dir build "${tests[@]}" --output-junit tests.xml
python3 - build/tests.xml <<'EOF'
import sys, xml.etree.ElementTree as tree
for case in tree.parse(sys.argv[1]).iter("testcase"):
    if case.find("skipped") is not None:
        print(f"{case.get('name')} skipped: {case.findtext('system-out', '').strip()}", file=sys.stderr)
EOF

scripts/build.sh build-sanitize -DPROJECT1_SANITIZE=ON -DBUILD_TESTING=ON "$wine_prefix"
ctest --test-dir build-sanitize "${tests[@]}"

# The Windows edition: cross-built with MinGW-w64, its tests run under Wine.
scripts/windows.sh test "$wine_prefix"

# The same tests in the other builds, each in its own folder: Clang, the exercise with libc++,
# and the exercise for Windows, 32-bit and 64-bit, its tests run under Wine. GoogleTest is built
# from Debian's sources wherever its prebuilt library does not fit.
other_build() { # BUILD_DIR [CMAKE_OPTION...]
    echo "== $1" >&2
    scripts/build.sh "$@" -DBUILD_TESTING=ON "$wine_prefix"
    ctest --test-dir "$1" "${tests[@]}"
}
gtest_sources=-DPROJECT1_GTEST_SOURCES=/usr/src/googletest
# The Clang build uses CMake's default generator, Make, as a package build would; the others use Ninja.
CMAKE_GENERATOR="Unix Makefiles" other_build build-clang -DCMAKE_CXX_COMPILER=clang++
other_build build-libcxx -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DPROJECT1_SHELL=OFF "$gtest_sources"
for arch in i686 x86_64; do
    other_build "build-mingw-$arch" "-DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-$arch.cmake" "$gtest_sources"
done
