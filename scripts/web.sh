#!/usr/bin/env bash
# Installs what is missing and builds the web edition: the core compiled to WebAssembly with
# Emscripten, inside one self-contained page, build-web/project1.html, whose path it prints.
# Options go to CMake as in scripts/build.sh (-DBUILD_TESTING=ON adds the core's tests, for node).
#
#     scripts/web.sh [CMAKE_OPTION...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencies.sh web >&2
# Emscripten's optimizer needs Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
toolchain="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
# Set here, not left to emcmake, whose node flag newer versions of node refuse.
node=$(command -v node || command -v nodejs)
scripts/build.sh build-web -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$node" "$@" >&2
realpath build-web/project1.html
