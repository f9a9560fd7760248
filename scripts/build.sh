#!/usr/bin/env bash
# Configures and builds the project in a build folder; a second run reuses what is built. The
# options apply to this run and stay for later ones. A new build leaves the tests out unless
# asked for them (-DBUILD_TESTING=ON), as they need packages that the program does not.
#
#     scripts/build.sh BUILD_DIR [CMAKE_OPTION...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF "$@"
elif [ "$#" -gt 0 ]; then
    cmake -S . -B "$dir" "$@" >/dev/null
fi
cmake --build "$dir"
