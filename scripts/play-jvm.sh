#!/usr/bin/env bash
# Installs what is missing, builds the native module and its Java host, and
# plays the game through a Java VM, headless: with flags, as the desktop
# program takes them; without, a tour of the main menu and level 1 in a
# scratch folder, whose dumps and screenshots it names at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target pexiro_module_jvmtest pexiro_jvm_classes
launcher="$PWD/build/host/jvm/pexiro-jvm"
if [ $# -gt 0 ]; then
  exec "$launcher" "$@"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/pexiro-jvm.XXXXXX")
cd "$work"
"$launcher" --headless --data "$work/data" --script "$OLDPWD/host/jvm/tour.txt"
echo "The Java host played host/jvm/tour.txt; dumps and screenshots are in $work"
