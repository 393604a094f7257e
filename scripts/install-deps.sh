#!/usr/bin/env bash
# Installs every Debian package that the build, the tests, the benchmarks and
# the asset build need. Packages already present are skipped, so a second run
# costs almost nothing.
set -euo pipefail

packages=(
  # toolchain
  cmake ninja-build g++ pkg-config git
  # engine and desktop host; the JDK for the native module and its Java host
  openjdk-17-jdk-headless
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libzip-dev zipcmp zipmerge ziptool libpugixml-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev libz3-dev
  # assets: vector art, fonts, sounds
  librsvg2-bin fonts-dosis fonts-noto-cjk python3-fonttools sox lame
  # fuzzing, the real-window test and the budgets
  clang libclang-rt-14-dev xvfb xdotool x11-utils imagemagick time openbox
  # installing: the desktop entry and metainfo checks
  desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
