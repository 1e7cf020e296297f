#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The checks every change passes (`make lint`):
#   1. every C++ file as clang-format writes it (.clang-format);
#   2. the whole tree, tests included, built without a warning (ZORVAN_WERROR turns them into
#      errors in the build folder);
#   3. clang-tidy's bugprone and performance checks (.clang-tidy), over every source file that
#      build compiles, JOBS at a time;
#   4. every #include as the layers table of CONTRIBUTING.md allows (scripts/check-layers.py);
#   5. one definition for each type name across the tree's headers (scripts/check-type-names.py);
#   6. the command linked with link-time optimisation, where GCC sees every translation unit
#      at once: a type defined two ways (the One Definition Rule) fails the link (BUILD-lto).
#   scripts/lint.sh [BUILD]      the build folder, build by default
# Each step runs even when an earlier one failed, so one run shows every fault.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
root=$(pwd)
failed=()

step() { printf '\n== lint: %s\n' "$1"; }

step "format"
mapfile -t sources < <(git ls-files -- '*.cc' '*.h')
if clang-format --dry-run --Werror "${sources[@]}"; then
  echo "${#sources[@]} files as clang-format writes them"
else
  echo "lint: clang-format would change the files above (clang-format -i FILE)"
  failed+=(format)
fi

step "warnings"
if cmake -S . -B "$build" -DZORVAN_TESTS=ON -DZORVAN_WERROR=ON >/dev/null &&
  cmake --build "$build" -j "$jobs"; then
  echo "built without a warning"
else
  echo "lint: the build above has warnings or errors"
  failed+=(warnings)
fi

step "clang-tidy"
tidy=$(command -v clang-tidy || command -v clang-tidy-14 || true)
if [ -z "$tidy" ]; then
  echo "lint: clang-tidy is not installed (apt-get install clang-tidy)"
  failed+=(clang-tidy)
elif [ ! -f "$build/compile_commands.json" ]; then
  echo "lint: $build/compile_commands.json is missing"
  failed+=(clang-tidy)
else
  # Each of the tree's own sources once (a fuzz target's driver is compiled once a target), the
  # generated data file under the build folder left out; four files a call, JOBS calls at once.
  # gcc's own warning options mean nothing to clang: the build above has checked them.
  git ls-files -- '*.cc' | while read -r file; do
    grep -qF "\"$root/$file\"" "$build/compile_commands.json" && echo "$file"
  done >"$build/clang-tidy.files"
  start=$(date +%s)
  if xargs -P "$jobs" -n 4 "$tidy" -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option \
    <"$build/clang-tidy.files" >"$build/clang-tidy.log" 2>&1; then
    echo "$(wc -l <"$build/clang-tidy.files") files, no finding ($(($(date +%s) - start)) s)"
  else
    grep -E '(warning|error): ' "$build/clang-tidy.log" | sort -u
    echo "lint: clang-tidy's findings above (all of them in $build/clang-tidy.log)"
    failed+=(clang-tidy)
  fi
fi

step "layers"
if python3 scripts/check-layers.py; then :; else failed+=(layers); fi

step "type names"
if python3 scripts/check-type-names.py; then :; else failed+=(type-names); fi

step "one definition (link-time optimisation)"
# Only the command, and only the ODR's and LTO's type checks as errors: GCC's other warnings
# at link time come from inlining across files and say nothing of this tree's code.
lto="$build-lto"
lto_log="$build/lint-lto.log"  # in the build folder, never in the tree
mkdir -p "$build"
start=$(date +%s)
if cmake -S . -B "$lto" -DZORVAN_TESTS=OFF -DZORVAN_BENCH=OFF -DZORVAN_DATAGEN=OFF \
  -DZORVAN_WERROR=OFF -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON \
  "-DCMAKE_CXX_FLAGS=-Werror=odr -Werror=lto-type-mismatch" >"$lto_log" 2>&1 &&
  cmake --build "$lto" -j "$jobs" --target zorvan >>"$lto_log" 2>&1; then
  echo "zorvan linked whole, no type defined two ways ($(($(date +%s) - start)) s)"
else
  grep -E -A1 'One Definition Rule|lto-type-mismatch|error:' "$lto_log" | head -40
  echo "lint: the link-time build above failed (all of it in $lto_log)"
  failed+=(one-definition)
fi

if [ ${#failed[@]} -gt 0 ]; then
  printf '\nlint failed: %s\n' "${failed[*]}"
  exit 1
fi
printf '\nlint passed\n'
