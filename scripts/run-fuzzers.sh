#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a bounded time, all at once, starting from its kept inputs in
# fuzz/corpus/<target>/. The inputs they find go to a scratch copy, never into the tree; an
# input that makes a target fail is left in $BUILD/artifacts/<target>/ and fails the run.
#   scripts/run-fuzzers.sh [SECONDS]      default 20 seconds per target
#   FUZZ_TARGETS="music_fuzzer text_file_fuzzer" scripts/run-fuzzers.sh 600
# Without clang it says so and passes, or fails under CI=true.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=${FUZZ_BUILD:-build-fuzz}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

cxx=$(command -v clang++ || command -v clang++-14 || true)
cc=$(command -v clang || command -v clang-14 || true)
if [ -z "$cxx" ] || [ -z "$cc" ]; then
  echo "run-fuzzers: clang is not installed; the fuzz targets are not run" \
       "(scripts/install-deps.sh fuzz)" >&2
  # Under CI the fuzz step must run: a broken install fails it rather than passing unseen.
  [ "${CI:-}" = true ] && exit 1
  exit 0
fi

cmake -S . -B "$build" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVAN_FUZZ=ON -DZORVAN_SANITIZE=address,undefined \
  -DZORVAN_TESTS=OFF -DZORVAN_BENCH=OFF -DZORVAN_WINDOW=OFF -DZORVAN_DATAGEN=OFF >/dev/null
cmake --build "$build" -j "$jobs"

targets=${FUZZ_TARGETS:-$(cd "$build/fuzz" && ls -- *_fuzzer)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run_one() {
  local name=$1 work="$scratch/$1" artifacts="$build/artifacts/$1"
  mkdir -p "$work" "$artifacts"
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/"
  if "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts/" -print_final_stats=1 "$work" >"$scratch/$name.log" 2>&1; then
    echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$name.log" |
                   grep -o '[0-9]*$') inputs tried, no fault"
  else
    echo "$name: FAILED; the input is in $artifacts/" >&2
    tail -n 40 "$scratch/$name.log" >&2
    return 1
  fi
}
export -f run_one
export seconds build scratch

status=0
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one {}' || status=1
exit $status
