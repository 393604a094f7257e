#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window where a
# display exists, otherwise it explains how to run it headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
game=build/host/desktop/pexiro
if [ ! -x "$game" ]; then
  echo "The game is not playable yet: the desktop program has not been built in this version."
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run the game headless with a script instead, for example:"
  echo "  $game --headless --script tests/e2e/scripts/main_menu.txt"
  exit 1
fi
exec "$game" "$@"
