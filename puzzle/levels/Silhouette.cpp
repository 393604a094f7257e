#include "puzzle/levels/Silhouette.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>  // std::abs
#include <vector>

namespace levels {
namespace {

// A cell's place from the frame's centre, as exact fractions of the half
// widths: |x| = x / scale and |y| = y / scale, 0 at the centre and 1 at the
// edge columns and rows. Whole numbers only, so that every platform (and
// every compiler's way of rounding) draws the same figure.
struct Offset {
    std::int64_t x;
    std::int64_t y;
    std::int64_t scale;
};

Offset Centred(int cell, int width, int height) {
    const std::int64_t spanW = std::max(2, width - 1);  // twice the half width
    const std::int64_t spanH = std::max(2, height - 1);
    const std::int64_t column = cell % width;
    const std::int64_t row = cell / width;
    return {std::abs(2 * column - (width - 1)) * spanH, std::abs(2 * row - (height - 1)) * spanW,
            spanW * spanH};
}

// Whether a cell belongs to a figure drawn with thickness step / 20 (step
// 1..20). The rim of a ring and a diamond sits at 1.05 = 21/20.
bool Inside(Figure figure, Offset p, int step, int row, int height) {
    const std::int64_t d = p.scale;
    switch (figure) {
        case Figure::Whole:
            return true;
        case Figure::Ring: {
            // Distance from the centre between 1.05 - 1.5 t and 1.05.
            const std::int64_t squared = p.x * p.x + p.y * p.y;
            const std::int64_t inner = 42 - 3 * step;  // 40 x (1.05 - 1.5 t)
            return 400 * squared <= 441 * d * d &&
                   (inner <= 0 || 1600 * squared >= inner * inner * d * d);
        }
        case Figure::Diamond: {
            const std::int64_t sum = 20 * (p.x + p.y);  // 20 x (|x| + |y|)
            return sum <= 21 * d && sum >= (21 - 2 * step) * d;
        }
        case Figure::Cross:
            return 20 * p.x <= step * d || 20 * p.y <= step * d;
        case Figure::Saltire:
            return 20 * std::abs(p.x - p.y) <= step * d;
        case Figure::Frame:
            return 20 * std::max(p.x, p.y) >= (20 - step) * d;
        case Figure::Stripes: {
            const int fromEdge = std::min(row, height - 1 - row);
            return fromEdge % 2 == 0 || 20 * p.x >= (20 - step) * d;
        }
        case Figure::Blob:
            return true;
    }
    return true;
}

int Count(const CellMask& mask, int cells) {
    return static_cast<int>(std::count(mask.begin(), mask.begin() + cells, true));
}

// Grows a random symmetric patch from the centre until it holds `cells`.
CellMask Blob(int width, int height, Symmetry symmetry, int cells, Random& random) {
    const auto orbits = SymmetryOrbits(width, height, symmetry);
    std::vector<int> orbitOf(static_cast<std::size_t>(width * height));
    for (std::size_t o = 0; o < orbits.size(); ++o) {
        for (const int cell : orbits[o]) {
            orbitOf[static_cast<std::size_t>(cell)] = static_cast<int>(o);
        }
    }
    CellMask mask{};
    auto add = [&](std::size_t orbit) {
        for (const int cell : orbits[orbit]) {
            mask[static_cast<std::size_t>(cell)] = true;
        }
    };
    add(static_cast<std::size_t>(
        orbitOf[static_cast<std::size_t>((height / 2) * width + width / 2)]));
    while (Count(mask, width * height) < cells) {
        std::vector<std::size_t> edge;
        for (int cell = 0; cell < width * height; ++cell) {
            if (mask[static_cast<std::size_t>(cell)]) {
                continue;
            }
            bool touches = false;
            puzzle::ForEachNeighbour(width, height, cell, [&](int n) {
                touches = touches || mask[static_cast<std::size_t>(n)];
            });
            if (touches) {
                edge.push_back(static_cast<std::size_t>(orbitOf[static_cast<std::size_t>(cell)]));
            }
        }
        if (edge.empty()) {
            break;
        }
        add(edge[static_cast<std::size_t>(random.Below(static_cast<int>(edge.size())))]);
    }
    return mask;
}

// Widens a figure to whole orbits, so that the board keeps its symmetry.
CellMask Symmetrised(const CellMask& mask, int width, int height, Symmetry symmetry) {
    CellMask out{};
    for (const std::vector<int>& orbit : SymmetryOrbits(width, height, symmetry)) {
        const bool any = std::any_of(orbit.begin(), orbit.end(), [&](int cell) {
            return mask[static_cast<std::size_t>(cell)];
        });
        for (const int cell : orbit) {
            out[static_cast<std::size_t>(cell)] = any;
        }
    }
    return out;
}

}  // namespace

CellMask MakeSilhouette(int width, int height, Symmetry symmetry, int cells, Random& random) {
    const int frame = width * height;
    constexpr Figure kFigures[] = {Figure::Whole,   Figure::Ring,    Figure::Diamond,
                                   Figure::Cross,   Figure::Saltire, Figure::Frame,
                                   Figure::Stripes, Figure::Blob,    Figure::Blob};
    const Figure figure =
        kFigures[static_cast<std::size_t>(random.Below(static_cast<int>(std::size(kFigures))))];
    // Some room beyond the cells wanted, so that the figure is not packed.
    const int wanted = std::min(frame, cells + (cells * random.Between(10, 35)) / 100);
    if (figure == Figure::Blob) {
        return Blob(width, height, symmetry, wanted, random);
    }
    CellMask best{};
    best.fill(true);
    int bestCount = frame;
    for (int step = 1; step <= 20; ++step) {
        CellMask mask{};
        for (int cell = 0; cell < frame; ++cell) {
            mask[static_cast<std::size_t>(cell)] =
                Inside(figure, Centred(cell, width, height), step, cell / width, height);
        }
        mask = Symmetrised(mask, width, height, symmetry);
        const int count = Count(mask, frame);
        if (count >= wanted && count < bestCount) {
            best = mask;
            bestCount = count;
        }
    }
    return best;
}

}  // namespace levels
