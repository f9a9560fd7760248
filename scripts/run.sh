#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencies.sh run
scripts/build.sh build
exec build/shell/project1 "$@"
