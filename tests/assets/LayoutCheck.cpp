#include "tests/assets/LayoutCheck.h"

namespace assets_test {
namespace {

bool PowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

bool Apart(const atlas::PlacedFrame& a, const atlas::PlacedFrame& b, int gap) {
    return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x ||
           a.y + a.height + gap <= b.y || b.y + b.height + gap <= a.y;
}

}  // namespace

std::vector<std::string> LayoutProblems(const atlas::SheetLayout& layout, int padding) {
    std::vector<std::string> problems;
    if (!PowerOfTwo(layout.width) || !PowerOfTwo(layout.height)) {
        problems.push_back("sheet " + std::to_string(layout.width) + "x" +
                           std::to_string(layout.height) + " is not a power of two");
    }
    for (size_t i = 0; i < layout.frames.size(); ++i) {
        const atlas::PlacedFrame& f = layout.frames[i];
        if (f.x < padding || f.y < padding || f.x + f.width + padding > layout.width ||
            f.y + f.height + padding > layout.height) {
            problems.push_back(f.name + " is too close to the border or outside");
        }
        for (size_t j = i + 1; j < layout.frames.size(); ++j) {
            if (!Apart(f, layout.frames[j], padding)) {
                problems.push_back(f.name + " and " + layout.frames[j].name + " are too close");
            }
        }
    }
    return problems;
}

}  // namespace assets_test
