#!/usr/bin/env bash
# Checks that a change leaves every screen's node tree as it was: builds the
# game of revision BASE in a scratch folder, plays BASE's end-to-end scripts
# with it and with this tree's build, and compares the dumps node for node
# (tests/e2e/compare_dumps.py). Only the nodes given as IGNORE paths may
# differ; by default the main menu's colour-mark switch (the one node the
# colour marks add while they are off) and the play bar's undo button (shown
# once a board has a change to undo).
#   bash scripts/compare-screens.sh BASE [BUILD_DIR] [IGNORE...]
set -euo pipefail
cd "$(dirname "$0")/.."
base="${1:?usage: compare-screens.sh BASE [BUILD_DIR] [IGNORE...]}"
build="${2:-build}"
shift $(( $# < 2 ? $# : 2 ))
ignores=("$@")
[ ${#ignores[@]} -gt 0 ] || ignores=("@StartLayer.#0.#16" "@StartLayer.#5.#17")
new_game="$PWD/$build/host/desktop/pexiro"
if [ ! -x "$new_game" ]; then
  echo "no game at $new_game: build the pexiro target first" >&2
  exit 1
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/base"
git archive "$base" | tar -x -C "$scratch/base"
echo "Building $base in $scratch/base ..."
(cd "$scratch/base" && cmake --preset default >/dev/null &&
   cmake --build --preset default --target pexiro pexiro_assets >/dev/null)
old_game="$scratch/base/build/host/desktop/pexiro"
for script in "$scratch"/base/tests/e2e/scripts/*.txt; do
  name="$(basename "$script" .txt)"
  python3 tests/e2e/run_script.py --game "$old_game" --work "$scratch/old/$name" "$script" >/dev/null ||
    echo "$name: its checks fail on $base"
  python3 tests/e2e/run_script.py --game "$new_game" --work "$scratch/new/$name" "$script" >/dev/null ||
    echo "$name: its checks fail on this build"
done
ignore_flags=()
for path in "${ignores[@]}"; do
  ignore_flags+=(--ignore "$path")
done
python3 tests/e2e/compare_dumps.py "${ignore_flags[@]}" "$scratch/old" "$scratch/new"
