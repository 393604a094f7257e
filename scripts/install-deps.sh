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
  util-linux  # runuser: as root, the permission tests run again as the user nobody
  # assets: vector art, fonts, sounds
  librsvg2-bin fonts-dosis fonts-noto-cjk python3-fonttools sox lame
  # fuzzing, the real-window test and the budgets
  clang libclang-rt-14-dev xvfb xdotool x11-utils imagemagick time openbox
  # installing: the desktop entry and metainfo checks
  desktop-file-utils appstream
  # the browser build (scripts/build-web-deps.sh) and its tests in Chromium
  emscripten node-acorn dpkg-dev bzip2 xz-utils make chromium
  brotli zopfli  # the page's compressed copies
)
# node and npm for the page tests, unless another node is installed already
# (Debian's npm cannot go beside a node packaged elsewhere).
if ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

# scripts/build-web-deps.sh fetches Debian's source packages: a deb-src entry
# beside each Debian archive the machine installs from.
update_needed=false
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] && grep -qE '^URIs:.*debian' "$list" || continue
    echo "Adding source entries beside $list"
    sed 's/^Types: deb$/Types: deb-src/' "$list" |
      $sudo tee "/etc/apt/sources.list.d/pexiro-src-$(basename "$list")" >/dev/null
    update_needed=true
  done
  if [ -f /etc/apt/sources.list ] && grep -qE '^deb .*debian' /etc/apt/sources.list; then
    echo "Adding source entries beside /etc/apt/sources.list"
    sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list |
      $sudo tee /etc/apt/sources.list.d/pexiro-src.list >/dev/null
    update_needed=true
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  if $update_needed; then
    $sudo apt-get update -qq
  fi
  exit 0
fi

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
