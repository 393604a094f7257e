// What a packed sheet must satisfy, as a list of broken rules (empty: fine):
// power-of-two sides, every frame inside with `padding` pixels to the border,
// and at least `padding` pixels between any two frames.
#pragma once

#include <string>
#include <vector>

#include "tools/atlas/SkylinePacker.h"

namespace assets_test {

std::vector<std::string> LayoutProblems(const atlas::SheetLayout& layout, int padding);

}  // namespace assets_test
