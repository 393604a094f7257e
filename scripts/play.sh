#!/usr/bin/env bash
# Installs what is missing, builds the game and its data (nothing else) and
# starts it: in a window where a display exists, otherwise it explains how to
# run it headless.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target pexiro
game=$root/build/host/desktop/pexiro
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run the game headless with a script instead; this plays the main"
  echo "menu in a scratch folder (its dumps and a scratch progress file land there):"
  printf '  scratch=$(mktemp -d) && cd "$scratch" && %q --headless --data "$scratch/data" --script %q && ls "$scratch"\n' \
    "$game" "$root/tests/e2e/scripts/main_menu.txt"
  exit 1
fi
exec "$game" "$@"
