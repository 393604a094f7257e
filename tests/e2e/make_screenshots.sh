#!/usr/bin/env bash
# Makes the screenshots in docs/screens/ by playing every script of
# tests/e2e/screenshots/ and the three end-to-end scripts that take the
# board's, the tutorial's and the focus ring's pictures, headless (see run_script.py for the script
# format), copying the pictures they take, plus a colour-vision-deficiency
# simulation of the board with colour marks (simulate_cvd.sh).
#   bash tests/e2e/make_screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build}/host/desktop/pexiro"
if [ ! -x "$game" ]; then
  echo "no game at $game: build the pexiro target first" >&2
  exit 1
fi
mkdir -p docs/screens
for script in tests/e2e/screenshots/*.txt tests/e2e/scripts/board_solve_level1.txt \
  tests/e2e/scripts/tutorial_help_to_menu.txt tests/e2e/scripts/keys_screens.txt; do
  work="$(mktemp -d)"
  python3 tests/e2e/run_script.py --game "$game" --work "$work/run" "$script"
  cp "$work"/run/*.png docs/screens/
  rm -rf "$work"
done
# The board with colour marks as a red-green deficient player sees it.
bash tests/e2e/simulate_cvd.sh docs/screens/board_marks.png docs/screens/board_marks_deutan.png
