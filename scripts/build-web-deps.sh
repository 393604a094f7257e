#!/usr/bin/env bash
# Builds every library the browser build links from Debian's own source
# packages, with Debian's emscripten, into build-web/deps (static libraries,
# headers, CMake and pkg-config files). A library already built from the same
# source version with the same options is skipped, so a second
# run costs a few seconds. build-web/deps links to a cache outside the work
# tree ($PEXIRO_WEB_DEPS, else ~/.cache/pexiro/web-deps-emscripten-VERSION), so that a fresh
# clone on the same machine (CI's) finds the libraries built already.
#
#   bash scripts/build-web-deps.sh        (after scripts/install-deps.sh)
#
# The sources come from `apt-get source`, which needs a deb-src entry for the
# archive the machine installs from; scripts/install-deps.sh adds one. No
# emscripten port is used (they download at build time) and nothing is
# vendored in the repository.
set -euo pipefail
cd "$(dirname "$0")/.."

# Libraries of one emscripten version do not link with another's.
root=${PEXIRO_WEB_DEPS:-${XDG_CACHE_HOME:-${HOME:-$PWD/build-web}/.cache}/pexiro/web-deps-emscripten-$(emcc -dumpversion)}
mkdir -p "$root" build-web
if [ "$(readlink -f build-web/deps)" != "$(readlink -f "$root")" ]; then
    rm -rf build-web/deps
    ln -s "$root" build-web/deps
fi
sources=$root/src
work=$root/build
stamps=$root/stamps
mkdir -p "$sources" "$work" "$stamps"
# Debian's emscripten finds its JavaScript optimizer's acorn here when the
# node on PATH is not Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Configure checks that run a test program (libzip's type sizes) run it in
# node. emcmake's default passes a flag today's node no longer knows, and a
# node with fetch() makes emscripten's output fetch its .wasm as a URL.
node="$(command -v node);--no-experimental-fetch"
# PEXIRO_JOBS caps the compile jobs on a shared machine.
jobs=${PEXIRO_JOBS:-$(nproc)}
# Every library is compiled for size (-Oz): the page downloads all of their
# code before the game starts (mbedTLS's CMake build sets its own -O2). The
# flags are part of every library's stamp.
size_flags="-Oz -DNDEBUG"
started=$SECONDS

# The newest version of source package $1 that can be fetched; the archive's
# index can name a security update whose files the mirror does not serve yet,
# so older versions of the same release are tried next.
fetch_source() {
    local package=$1 version
    local versions
    # Versions of one release differ only in their Debian revision, which
    # sort -V orders as dpkg does.
    versions=$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -u -r -V)
    if [ -z "$versions" ]; then
        echo "no source package $package: is there a deb-src entry? (scripts/install-deps.sh)" >&2
        return 1
    fi
    for version in $versions; do
        local folder=$sources/$package-${version#*:}
        if [ -d "$folder" ]; then
            echo "$version"
            return 0
        fi
        local download
        download=$(mktemp -d "$sources/.download.XXXXXX")
        if (cd "$download" && apt-get source -q "$package=$version" >/dev/null 2>&1); then
            local tree
            tree=$(find "$download" -mindepth 1 -maxdepth 1 -type d | head -n 1)
            mv "$tree" "$folder"
            rm -rf "$download"
            echo "$version"
            return 0
        fi
        rm -rf "$download"
        echo "  $package $version: not served, trying an older version" >&2
    done
    echo "could not fetch any version of source package $package" >&2
    return 1
}

# build NAME SOURCE-PACKAGE [CMAKE-ARGS...]: configures the source package's
# tree with emcmake and installs it into $root, unless built already. A
# function configured_NAME, when there is one, is called with the configured
# tree before it is built.
build() {
    local name=$1 package=$2
    shift 2
    local version
    version=$(fetch_source "$package")
    local tree_src=$sources/$package-${version#*:}
    # The same source version built with the same options (and the same
    # configured_NAME) is built already; a changed recipe is a new stamp.
    local options
    options=$({ printf '%s\n' "$size_flags" "$@"; declare -f "configured_$name" || true; } |
        sha1sum | cut -c 1-12)
    local stamp=$stamps/$name-${version#*:}-$options
    if [ -f "$stamp" ]; then
        echo "$name: $package $version (built already)"
        return 0
    fi
    echo "$name: building $package $version"
    local begin=$SECONDS
    local tree=$work/$name
    rm -rf "$tree"
    if [ "${1:-}" = --configure ]; then
        # A plain configure script (zlib: Debian's tree lacks files its CMake build lists).
        cp -a "$tree_src" "$tree"
        (cd "$tree" && CFLAGS="$size_flags" emconfigure ./configure --static --prefix="$root" &&
            emmake make -j "$jobs" && emmake make install) >"$tree.log" 2>&1 ||
            { tail -n 40 "$tree.log" >&2; return 1; }
        rm -f "$stamps/$name"-*
        touch "$stamp"
        echo "$name: done in $((SECONDS - begin)) s"
        return 0
    fi
    emcmake cmake -S "$tree_src" -B "$tree" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS_RELEASE="$size_flags" \
        -DCMAKE_CXX_FLAGS_RELEASE="$size_flags" \
        -DCMAKE_INSTALL_PREFIX="$root" \
        -DCMAKE_PREFIX_PATH="$root" \
        -DCMAKE_FIND_ROOT_PATH="$root" \
        -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POLICY_DEFAULT_CMP0077=NEW \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$node" \
        "$@" >"$tree.log" 2>&1 || { tail -n 40 "$tree.log" >&2; return 1; }
    if declare -F "configured_$name" >/dev/null; then
        "configured_$name" "$tree"
    fi
    cmake --build "$tree" -j "$jobs" >>"$tree.log" 2>&1 || { tail -n 40 "$tree.log" >&2; return 1; }
    cmake --install "$tree" >>"$tree.log" 2>&1 || { tail -n 40 "$tree.log" >&2; return 1; }
    rm -f "$stamps/$name"-*
    touch "$stamp"
    echo "$name: done in $((SECONDS - begin)) s"
}

# FreeType's module list for the fonts the game opens, TrueType and OpenType
# with TrueType or CFF outlines: the two drivers and the SFNT tables, the
# PostScript helpers the CFF driver needs, the auto-hinter for fonts without
# hints of their own and the anti-aliasing rasteriser of SDL_ttf's blended
# text. ftinit.c registers only what the list names, so the other formats'
# drivers (Type 1, CID, PFR, Type 42, Windows FNT, PCF, BDF), the monochrome
# and SDF rasterisers and the SVG renderer are never linked (about 125 KB of
# the page's wasm). The configured tree's include folder comes before the
# sources', so its copy of ftmodule.h is the one compiled.
configured_freetype() {
    cat >"$1/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
}

build zlib zlib --configure
build libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$root"
build freetype freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$root"
# SDL with the subsystems the page uses: video with the GLES2 and software
# renderers, events, audio (Web Audio, and the dummy driver the game falls
# back on), timers, joysticks and game controllers for pads, files, the pref
# folder and the locale. Haptics, sensors, power, HIDAPI's virtual joystick,
# the disk audio driver and SDL_OpenURL (the page opens its links itself) are
# left out, and so are the blitters of pixel formats the game never makes
# (YUV, RGB565 lookup tables, RLE-accelerated colour keys). SDL converts
# text with its own iconv (UTF-8, UTF-16, UTF-32, Latin-1: the MP3 tags
# SDL_mixer reads); the C library's would link its tables of the East Asian
# legacy encodings, some 150 KB the game never converts.
build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF -DSDL_MISC=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_SYSTEM_ICONV=OFF \
    "-DCMAKE_C_FLAGS=-DSDL_HAVE_YUV=0 -DSDL_HAVE_BLIT_N_RGB565=0 -DSDL_HAVE_RLE=0"
build sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# SDL_image reads PNG only and saves none (the browser build takes no
# screenshots of its own); SDL_mixer decodes MP3, the game's only sound format.
build sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF
build mbedtls mbedtls -DENABLE_TESTING=OFF -DENABLE_PROGRAMS=OFF \
    -DUSE_SHARED_MBEDTLS_LIBRARY=OFF -DUSE_STATIC_MBEDTLS_LIBRARY=ON -DMBEDTLS_FATAL_WARNINGS=OFF
build libzip libzip -DENABLE_MBEDTLS=ON -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF \
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DMBEDTLS_INCLUDE_DIR="$root/include" -DMBEDTLS_LIBRARIES="$root/lib/libmbedcrypto.a" \
    -DZLIB_ROOT="$root"
build pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF

# puppeteer-core for the page tests, from the npm registry as the lock file
# says; it drives Debian's Chromium and downloads no browser.
tools=$PWD/build-web
lock_sum=$(cat tests/web/package.json tests/web/package-lock.json | sha1sum | cut -c 1-12)
# The modules live in this checkout's build-web/, so their stamp does too (the
# libraries' cache is shared by every checkout).
if [ ! -f "$tools/node_modules/.pexiro-lock-$lock_sum" ]; then
    cp tests/web/package.json tests/web/package-lock.json "$tools/"
    (cd "$tools" && npm ci --no-audit --no-fund --loglevel=error)
    touch "$tools/node_modules/.pexiro-lock-$lock_sum"
fi

echo "web dependencies ready in $root ($((SECONDS - started)) s)"
