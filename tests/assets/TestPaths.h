// Where the asset tests find the built data and the sources (set by CMake).
#pragma once

#include <filesystem>

namespace assets_test {

inline const std::filesystem::path kResourceRoot = PEXIRO_TEST_RES_DIR;
inline const std::filesystem::path kSourceRoot = PEXIRO_TEST_SOURCE_DIR;
inline const std::filesystem::path kRenderedArt = PEXIRO_TEST_ART_DIR;

}  // namespace assets_test
