#!/usr/bin/env bash
# Configures and builds the project in a build folder; a second run reuses what is built. The
# options apply to this run and stay for later ones. A new build leaves the tests out unless
# asked for them (-DBUILD_TESTING=ON), as they need packages that the program does not. A new
# build uses Ninja, or the generator that CMAKE_GENERATOR names, as CMake itself would, and builds
# on every core unless CMAKE_BUILD_PARALLEL_LEVEL says otherwise (Make alone would use one).
#
#     scripts/build.sh BUILD_DIR [CMAKE_OPTION...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
# A build that another generator made is configured afresh, as CMake asks.
if [ -n "${CMAKE_GENERATOR:-}" ] && [ -f "$dir/CMakeCache.txt" ] &&
    ! grep -q -x -F "CMAKE_GENERATOR:INTERNAL=$CMAKE_GENERATOR" "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -G "${CMAKE_GENERATOR:-Ninja}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF "$@"
elif [ "$#" -gt 0 ]; then
    cmake -S . -B "$dir" "$@" >/dev/null
fi
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --build "$dir"
