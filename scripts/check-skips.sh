#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# After a test run: the tests that skipped themselves (a tool not installed, no virtual
# display, a disk that cannot be mounted), each with the reason it gave. Under CI=true a skip
# fails the run, since CI installs everything the tests need and a skipped test there is a
# test that never runs; elsewhere the skips are listed and the run passes.
#   scripts/check-skips.sh JUNIT_FILE    the file of `ctest --output-junit`
set -euo pipefail
results=${1:?the JUnit file of the test run}
[ -f "$results" ] || { echo "check-skips: $results is missing" >&2; exit 1; }
# Each skipped case: its name, then the line after googletest's "Skipped" mark (the reason).
skipped=$(awk '
  /<testcase / { match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7); skip = 0 }
  /<skipped/ { skip = 1; reason = "" }
  skip && seen_mark && reason == "" { reason = $0 }
  { seen_mark = ($0 ~ /: Skipped$/) }
  /<\/testcase>/ { if (skip) print name ": " reason; skip = 0 }
' "$results")
[ -z "$skipped" ] && exit 0
count=$(printf '%s\n' "$skipped" | wc -l)
printf '%s test(s) skipped:\n%s\n' "$count" "$skipped" | sed 's/^/  /;1s/^  //'
if [ "${CI:-}" = true ]; then
  echo "check-skips: under CI every test runs: install what the skipped tests name" \
       "(scripts/install-deps.sh test)" >&2
  exit 1
fi
