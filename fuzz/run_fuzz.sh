#!/usr/bin/env bash
# Runs a fuzz target for a while on a fresh corpus in a temporary folder,
# seeded with the built-in pictures. Inputs that break the target are kept in
# ARTIFACTS (outside the source tree) and named on failure.
#
#   fuzz/run_fuzz.sh FUZZER SECONDS ARTIFACTS
set -u
fuzzer=$1
seconds=$2
artifacts=$3
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
corpus=$work/corpus
log=$work/log
mkdir "$corpus"
mkdir -p "$artifacts"
seeds=("$root"/pictures/*/)
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$corpus" "${seeds[@]}" >"$log" 2>&1
status=$?
grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' "$log"
if [ "$status" -ne 0 ]; then
  grep -vE '^(#[0-9]|INFO:)' "$log" | tail -40
  echo "FAIL: the fuzzer stopped with status $status; inputs kept in $artifacts:"
  ls -l "$artifacts"
fi
exit $((status != 0))
