#!/usr/bin/env bash
# The budgets: builds the default preset, then runs the frame and splash
# benchmarks, the timed starts and the every-screen runs under GNU time, and
# prints one table (figure, target, measured, pass/miss) headed by the date
# and the machine. See bench/game/budgets.py for what each figure measures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
python3 bench/game/budgets.py build "$@"
