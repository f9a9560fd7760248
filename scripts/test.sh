#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the web edition's core tests under node,
# then every other test once in the normal build, which also compiles the benchmarks and tests
# the web page in a headless browser, and once in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer; last the Windows edition's tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencies.sh test
jobs=$(nproc)

page=$(scripts/web.sh -DBUILD_TESTING=ON)
ctest --test-dir build-web --output-on-failure --parallel "$jobs"

scripts/build.sh build -DBUILD_TESTING=ON -DPROJECT1_BENCHMARKS=ON -DPROJECT1_WEB_PAGE="$page"
ctest --test-dir build --output-on-failure --parallel "$jobs"

scripts/build.sh build-sanitize -DPROJECT1_SANITIZE=ON -DBUILD_TESTING=ON
ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"

# The Windows edition: cross-built with MinGW-w64, its tests run under Wine.
scripts/windows.sh test
