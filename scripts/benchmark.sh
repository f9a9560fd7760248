#!/usr/bin/env bash
# Installs what is missing, makes a release build and runs every benchmark: the cost of the
# commands, then start-up time and peak memory against a bare Qt window, in a private X server.
#
#     scripts/benchmark.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-60}
scripts/dependencies.sh benchmark
scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPROJECT1_BENCHMARKS=ON >/dev/null

echo "== commands ($(nproc) cores)"
build-bench/benchmarks/commands_benchmark --benchmark_color=false

work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
# A black root window, so that a window not yet painted is told apart from a painted one.
Xvfb -displayfd 3 -nolisten tcp -br -screen 0 1024x768x24 3>"$work/display" 2>"$work/server.log" &
server=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
echo
echo "== start-up and memory ($(nproc) cores)"
DISPLAY=":$(head -n 1 "$work/display")" build-bench/benchmarks/startup_benchmark "$runs" \
    build-bench/benchmarks/bare_window build-bench/shell/project1
