#!/usr/bin/env bash
# The long monkey run: builds the asan preset (AddressSanitizer,
# UndefinedBehaviorSanitizer, LeakSanitizer) and plays EVENTS random events
# (default 200000) over the whole game from SEED (default 1), then prints
# each worker's coverage and findings.
#
#   scripts/monkey.sh [EVENTS] [SEED]
#   MONKEY_WORKERS=N  processes in parallel (default 8); worker i plays seed
#                     SEED+i, the events shared out between them
#   MONKEY_BUILD=DIR  an existing sanitizer build folder to use instead of
#                     the asan preset's (it is built first)
#   MONKEY_OUT=DIR    where logs and findings go (default build-asan/monkey,
#                     or DIR/monkey with MONKEY_BUILD)
#
# Each finding is logged with its seed and event number; its replay bundle
# (the life's start files and its events as a `pexiro --headless` script,
# run with replay.sh) lands in $MONKEY_OUT/findings/seed<S>-event<E>/.
# Exits 1 when any worker found something.
set -euo pipefail
cd "$(dirname "$0")/.."

events=${1:-200000}
seed=${2:-1}
workers=${MONKEY_WORKERS:-8}
if ! [[ $events =~ ^[1-9][0-9]*$ && $seed =~ ^[0-9]+$ && $workers =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: [MONKEY_WORKERS=N] $0 [EVENTS] [SEED]" >&2
  exit 2
fi

if [ -n "${MONKEY_BUILD:-}" ]; then
  build=$MONKEY_BUILD
  cmake --build "$build" --target pexiro_monkey pexiro
else
  build=build-asan
  cmake --preset asan >/dev/null
  cmake --build --preset asan --target pexiro_monkey pexiro
fi
out=${MONKEY_OUT:-$build/monkey}
mkdir -p "$out/logs" "$out/findings"

# The offscreen frames are tiny: Mesa's software GL draws them fastest on the
# calling thread, and leaves the other cores to the other workers.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}

per=$(( (events + workers - 1) / workers ))
pids=()
for ((i = 0; i < workers; i++)); do
  s=$((seed + i))
  "$build/tests/monkey/pexiro_monkey" --events "$per" --seed "$s" --progress-every 10000 \
    --findings "$out/findings" >/dev/null 2>"$out/logs/seed$s.log" &
  pids+=($!)
done
failed=0
for ((i = 0; i < workers; i++)); do
  if ! wait "${pids[$i]}"; then
    failed=1
  fi
done

for ((i = 0; i < workers; i++)); do
  s=$((seed + i))
  echo "== seed $s ($out/logs/seed$s.log)"
  grep -E '^monkey: (FINDING|seed [0-9]+: [0-9]+ events, [0-9]+ lives)' "$out/logs/seed$s.log" | tail -n 20 || true
  grep -E '^(==[0-9]+==ERROR|SUMMARY:|.*runtime error:)' "$out/logs/seed$s.log" | head -n 5 || true
done
echo "== coverage of seed $seed"
sed -n '/^coverage/,/^monkey: seed/p' "$out/logs/seed$seed.log"
exit $failed
