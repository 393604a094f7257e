#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for SECONDS each (default
# 60), then prints the executions and findings of each target.
#
#   scripts/fuzz.sh [SECONDS]
#   FUZZ_WORKERS=N   fuzzing processes per target (default 1); with more than
#                    one, libFuzzer's fork mode runs them and goes on past
#                    findings, so a long campaign collects them all
#   FUZZ_TARGETS="a b"  only these targets (names of the folders in fuzz/corpus/)
#   FUZZ_OUT=DIR     where the run keeps its files (default build-fuzz)
#
# The committed seeds in fuzz/corpus/<target>/ are read, never written; what
# the fuzzer learns goes to $FUZZ_OUT/corpus/<target>/ and is kept for the
# next run. Findings (crash-*, timeout-*, oom-*, leak-*) land in
# $FUZZ_OUT/findings/<target>/, the full output in $FUZZ_OUT/logs/<target>.log.
# A single allocation over 64 MB counts as a finding: the whole game runs in
# less. Exits 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
workers=${FUZZ_WORKERS:-1}
if ! [[ $seconds =~ ^[1-9][0-9]*$ && $workers =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: [FUZZ_WORKERS=N] $0 [SECONDS]" >&2
  exit 2
fi
if ! command -v clang++-14 >/dev/null; then
  echo "fuzz: clang++-14 is missing (Debian packages clang-14 and libclang-rt-14-dev)" >&2
  exit 2
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

out=${FUZZ_OUT:-build-fuzz}
# Scratch files of the targets in a folder of this run, in memory when
# possible (every save syncs its file); removed at the end, with what crashed
# processes left behind.
scratch_root=/dev/shm
if ! [ -d "$scratch_root" ] || ! [ -w "$scratch_root" ]; then
  scratch_root=${TMPDIR:-/tmp}
fi
TMPDIR=$(mktemp -d "$scratch_root/pexiro-fuzz.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
targets=${FUZZ_TARGETS:-$(cd fuzz/corpus && ls -d -- */ | tr -d /)}

# The executions and findings of a finished run, read from its log.
executions() {
  local log=$1
  if [ "$workers" -gt 1 ]; then
    # fork mode: status lines "#EXECS: cov: ... oom/timeout/crash: A/B/C ..."
    grep -oE '^#[0-9]+:' "$log" | tail -1 | tr -d '#:'
  else
    grep -oE '^stat::number_of_executed_units: +[0-9]+' "$log" | grep -oE '[0-9]+$'
  fi
}

failed=0
summary=()
for target in $targets; do
  binary=build-fuzz/fuzz/fuzz_$target
  work=$out/corpus/$target
  findings=$out/findings/$target
  log=$out/logs/$target.log
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  args=(-max_total_time="$seconds" -timeout=10 -malloc_limit_mb=64 -print_final_stats=1
        -artifact_prefix="$findings/")
  if [ -f "fuzz/dict/$target.dict" ]; then
    args+=(-dict="fuzz/dict/$target.dict")
  fi
  if [ "$workers" -gt 1 ]; then
    args+=(-fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  fi
  before=$(find "$findings" -type f | wc -l)
  echo "fuzz: $target for ${seconds} s on $workers worker(s)"
  status=0
  started=$SECONDS
  "$binary" "${args[@]}" "$work" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  elapsed=$((SECONDS > started ? SECONDS - started : 1))
  found=$(($(find "$findings" -type f | wc -l) - before))
  runs=$(executions "$log")
  runs=${runs:-0}
  if [ "$found" -gt 0 ] || { [ "$status" -ne 0 ] && [ "$workers" -eq 1 ]; }; then
    failed=1
    grep -E -m 5 'ERROR: libFuzzer|ERROR: AddressSanitizer|runtime error|invariant broken' "$log" || true
  fi
  summary+=("$(printf '%-18s %14s %8s/s %9s' "$target" "$runs" $((runs / elapsed)) "$found")")
done

printf '\n%-18s %14s %10s %9s\n' target executions rate findings
printf '%s\n' "${summary[@]}"
if [ "$failed" -ne 0 ]; then
  echo "fuzz: findings in $out/findings/ (inputs) and $out/logs/ (stacks)" >&2
  exit 1
fi
