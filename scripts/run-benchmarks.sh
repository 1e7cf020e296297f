#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the suite and runs every benchmark under bench/ (bench/<dir>/<dir>_bench first, then
# any other bench/<dir>/*_bench), each of which prints its figures as ratios against their
# floors or goals, measured in the same run.
#   scripts/run-benchmarks.sh [BUILD]      default: build
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$build" -DZORVAN_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
status=0
for dir in bench/*/; do
  name=$(basename "$dir")
  main="$build/bench/$name/${name}_bench"
  programs=("$main")
  for program in "$build/bench/$name"/*_bench; do
    [ "$program" = "$main" ] || programs+=("$program")
  done
  for program in "${programs[@]}"; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    if [ "$program" = "$main" ]; then echo "== $name"; else echo "== $name: $(basename "$program")"; fi
    "$program" || status=1
  done
done
exit $status
