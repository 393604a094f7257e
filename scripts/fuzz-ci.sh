#!/usr/bin/env bash
# CI: builds the fuzz preset and runs every fuzz target for 20 s on one
# worker, from the committed seeds only (a fresh build-fuzz/ci each time);
# any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
rm -rf build-fuzz/ci
FUZZ_OUT=build-fuzz/ci FUZZ_WORKERS=1 exec bash scripts/fuzz.sh 20
