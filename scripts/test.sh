#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal build, which also
# compiles the benchmarks, and once in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencies.sh test
jobs=$(nproc)

scripts/build.sh build -DBUILD_TESTING=ON -DPROJECT1_BENCHMARKS=ON
ctest --test-dir build --output-on-failure --parallel "$jobs"

scripts/build.sh build-sanitize -DPROJECT1_SANITIZE=ON -DBUILD_TESTING=ON
ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"
