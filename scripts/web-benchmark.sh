#!/usr/bin/env bash
# Installs what is missing, builds the web page and measures it in headless Chromium: time from
# navigation to the first interactive state, and time per step from the click to the canvas, with
# the core in WebAssembly and with the page's second core, in JavaScript.
#
# First it prints what each part of the page costs in bytes.
#
#     scripts/web-benchmark.sh [LOADS [STEPS]]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencies.sh web-benchmark
page=$(scripts/web.sh)
echo "== web page's parts"
python3 benchmarks/web/page_parts.py "$page"
echo "== web page ($(nproc) cores)"
# Debian's Selenium is in the system interpreter's packages.
/usr/bin/python3 benchmarks/web/page_benchmark.py "$page" "$@"
