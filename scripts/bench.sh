#!/usr/bin/env bash
# The budgets: builds the default preset, then runs the frame and splash
# benchmarks, the timed starts and the every-screen runs under GNU time, and
# prints one table (figure, target, measured, pass/miss) headed by the date
# and the machine. See bench/game/budgets.py for what each figure measures.
# Then how far software frames are from GL frames
# (bench/engine_render/software_vs_gl.py), and the browser build's figures
# (bench/web/budgets.mjs): its transfer size, the navigation to its first
# splash frame, how its frames reach the canvas, and its board frame in
# headless Chromium on SwiftShader beside a minimal WebGL page's, at pixel
# ratios 1 and 3 (docs/performance-web.md), the size of an English and a
# Chinese player's first download, and a certified board of the day's time
# per difficulty, on the desktop and in the browser's engine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
python3 bench/game/budgets.py build "$@"
echo
python3 bench/engine_render/software_vs_gl.py build
echo
build/bench/daily/daily_boards_bench

bash scripts/build-web-deps.sh >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web >/dev/null
echo
PEXIRO_NODE_MODULES=$PWD/build-web/node_modules \
  node bench/web/budgets.mjs build-web/web build/tools/levels/pexiro-levels
echo
python3 scripts/web-size.py build-web/web
echo
# Emscripten 3.1.6 loads its wasm with fetch() when node has one, which
# cannot read a file path.
node --no-experimental-fetch build-web/build/bench/daily/daily_boards_timing.cjs
