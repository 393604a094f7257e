#!/usr/bin/env bash
# CI: the game built as a distribution builds it, configured plainly rather
# than through our presets, and its unit tests run:
#   release    build-release: CMake's Release build type (-O3)
#   debflags   build-debflags: Debian's own flags from dpkg-buildflags (-O2,
#              _FORTIFY_SOURCE, stack protector, format-security as an
#              error), with the build type None, as debhelper configures it
# Our code's warnings are errors here as in the presets, so that a warning
# only these flags bring out fails CI. Two kinds stay warnings at -O3: GCC
# 12 reports -Wrestrict inside libstdc++'s std::string (a literal joined to
# a string) and -Wmaybe-uninitialized on engaged std::optional values; both
# show in a two-line program and are the compiler's, not our code's.
# The benchmarks, and the end-to-end, JVM, window, monkey, fault and package
# tests are left to the main build.
#   scripts/packager-builds.sh [release|debflags]...   (default: both)
# PEXIRO_PACKAGER_BUILDS names the folder that holds the two build folders
# (default: the checkout).
set -euo pipefail
cd "$(dirname "$0")/.."

root=${PEXIRO_PACKAGER_BUILDS:-.}
not_unit_tests="e2e|jvm|window|monkey|faults|package|layering"

# build DIR CMAKE_ARGS...: configure, build and run the unit tests (a line
# for each that does not pass, then CTest's summary).
build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DPEXIRO_WARNINGS_AS_ERRORS=ON -DPEXIRO_BUILD_BENCH=OFF \
        "$@" >/dev/null
    cmake --build "$dir"
    ctest --test-dir "$dir" -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" -LE "$not_unit_tests" --output-on-failure |
        awk '!/^ *Start +[0-9]+: / && !/ Passed +[0-9.]+ sec$/'
}

release() {
    build "$root/build-release" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS="-Wno-error=restrict -Wno-error=maybe-uninitialized"
}

# The flags go in as cache values, not through the environment, so that a
# build folder configured before takes them too. CMake does not read
# CPPFLAGS: debhelper adds them to the compilers' flags, and so do we.
debflags() {
    command -v dpkg-buildflags >/dev/null || {
        echo "dpkg-buildflags is missing (dpkg-dev): run scripts/install-deps.sh" >&2
        exit 1
    }
    local cppflags ldflags
    cppflags=$(dpkg-buildflags --get CPPFLAGS)
    ldflags=$(dpkg-buildflags --get LDFLAGS)
    build "$root/build-debflags" -DCMAKE_BUILD_TYPE=None \
        -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
        -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
        -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
}

builds=("$@")
if [ ${#builds[@]} -eq 0 ]; then
    builds=(release debflags)
fi
for one in "${builds[@]}"; do
    case $one in
        release | debflags) "$one" ;;
        *)
            echo "usage: $0 [release|debflags]..." >&2
            exit 2
            ;;
    esac
done
