#!/usr/bin/env bash
# Builds the game for the browser and serves the page on this machine only:
#   bash scripts/play-web.sh [PORT]        (default 8080)
# Installs what is missing, builds the desktop build's resource root and the
# web libraries (each skipped when built already), the page, then serves
# build-web/web/ on 127.0.0.1 until Ctrl-C with the page's own server
# (host/web/serve.py: the root URL is the game, and browsers that accept
# them get the build's gzip and Brotli copies).
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target pexiro_assets
bash scripts/build-web-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web
echo "Pexiro in the browser: http://127.0.0.1:$port/"
exec python3 build-web/web/serve.py build-web/web "$port"
