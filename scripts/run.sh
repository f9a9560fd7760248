#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencies.sh run
# A first build leaves the tests out: they need packages that running the program does not.
if [ -f build/CMakeCache.txt ]; then
    scripts/build.sh build
else
    scripts/build.sh build -DBUILD_TESTING=OFF
fi
exec build/shell/project1 "$@"
