#!/usr/bin/env bash
# Installs what is missing, makes a release build and runs every benchmark: the cost of the
# commands, then start-up time and peak memory against a bare Qt window, in a private X server.
#
#     scripts/benchmark.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-80}
scripts/dependencies.sh benchmark
scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPROJECT1_BENCHMARKS=ON >/dev/null

echo "== commands ($(nproc) cores)"
# Medians of five runs each: a single run of a step varies by a fifth on a busy machine. The runs
# of all the benchmarks are interleaved, so that a ratio's two figures see the same machine.
build-bench/benchmarks/commands_benchmark --benchmark_color=false --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

echo
echo "== start-up and memory ($(nproc) cores)"
# A black root window, so that a window not yet painted is told apart from a painted one.
. support/private_x_server.sh
use_private_x_server 1024x768x24 -br
build-bench/benchmarks/startup_benchmark "$runs" build-bench/benchmarks/bare_window build-bench/shell/project1
