#include "tools/levels/Silhouette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace levels {
namespace {

struct Point {
    double x;  // -1 at the left column, +1 at the right one
    double y;  // -1 at the top row, +1 at the bottom one
};

Point Centred(int cell, int width, int height) {
    const double halfW = std::max(1.0, (width - 1) / 2.0);
    const double halfH = std::max(1.0, (height - 1) / 2.0);
    return {(cell % width - (width - 1) / 2.0) / halfW,
            (cell / width - (height - 1) / 2.0) / halfH};
}

// Whether a cell belongs to a figure drawn with thickness t (0..1).
bool Inside(Figure figure, Point p, double t, int row, int height) {
    const double ax = std::abs(p.x);
    const double ay = std::abs(p.y);
    switch (figure) {
        case Figure::Whole:
            return true;
        case Figure::Ring: {
            const double d = std::sqrt(ax * ax + ay * ay);
            return d <= 1.05 && d >= 1.05 - 1.5 * t;
        }
        case Figure::Diamond: {
            const double d = ax + ay;
            return d <= 1.05 && d >= 1.05 - 2.0 * t;
        }
        case Figure::Cross:
            return ax <= t || ay <= t;
        case Figure::Saltire:
            return std::abs(ax - ay) <= t;
        case Figure::Frame:
            return std::max(ax, ay) >= 1.0 - t;
        case Figure::Stripes: {
            const int fromEdge = std::min(row, height - 1 - row);
            return fromEdge % 2 == 0 || ax >= 1.0 - t;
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
        const double t = step / 20.0;
        CellMask mask{};
        for (int cell = 0; cell < frame; ++cell) {
            mask[static_cast<std::size_t>(cell)] =
                Inside(figure, Centred(cell, width, height), t, cell / width, height);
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
