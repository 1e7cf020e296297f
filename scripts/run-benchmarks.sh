#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the suite and runs every benchmark under bench/ (bench/<dir>/<dir>_bench), each of
# which prints its figures as ratios against their floors, measured in the same run.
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
  program="$build/bench/$name/${name}_bench"
  [ -x "$program" ] || continue
  echo "== $name"
  "$program" || status=1
done
exit $status
