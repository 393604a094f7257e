#include "puzzle/levels/Symmetry.h"

#include <algorithm>

namespace levels {
namespace {

struct Cell {
    int row;
    int column;
};

// The maps that generate each symmetry's group.
std::vector<Cell (*)(Cell, int, int)> Generators(Symmetry symmetry) {
    auto mirrorColumns = [](Cell c, int w, int) { return Cell{c.row, w - 1 - c.column}; };
    auto mirrorRows = [](Cell c, int, int h) { return Cell{h - 1 - c.row, c.column}; };
    auto halfTurn = [](Cell c, int w, int h) { return Cell{h - 1 - c.row, w - 1 - c.column}; };
    auto quarterTurn = [](Cell c, int w, int) { return Cell{c.column, w - 1 - c.row}; };
    auto diagonal = [](Cell c, int, int) { return Cell{c.column, c.row}; };
    switch (symmetry) {
        case Symmetry::None:
            return {};
        case Symmetry::MirrorColumns:
            return {mirrorColumns};
        case Symmetry::MirrorRows:
            return {mirrorRows};
        case Symmetry::HalfTurn:
            return {halfTurn};
        case Symmetry::BothMirrors:
            return {mirrorColumns, mirrorRows};
        case Symmetry::QuarterTurn:
            return {quarterTurn};
        case Symmetry::Diagonal:
            return {diagonal};
    }
    return {};
}

}  // namespace

bool SuitsFrame(Symmetry symmetry, int width, int height) {
    const bool squareOnly = symmetry == Symmetry::QuarterTurn || symmetry == Symmetry::Diagonal;
    return !squareOnly || width == height;
}

std::vector<std::vector<int>> SymmetryOrbits(int width, int height, Symmetry symmetry) {
    const auto generators = Generators(symmetry);
    const int cells = width * height;
    std::vector<int> orbitOf(static_cast<std::size_t>(cells), -1);
    std::vector<std::vector<int>> orbits;
    for (int start = 0; start < cells; ++start) {
        if (orbitOf[static_cast<std::size_t>(start)] >= 0) {
            continue;
        }
        const int id = static_cast<int>(orbits.size());
        std::vector<int> orbit{start};
        orbitOf[static_cast<std::size_t>(start)] = id;
        for (std::size_t next = 0; next < orbit.size(); ++next) {
            const Cell cell{orbit[next] / width, orbit[next] % width};
            for (const auto map : generators) {
                const Cell image = map(cell, width, height);
                const int index = image.row * width + image.column;
                if (orbitOf[static_cast<std::size_t>(index)] < 0) {
                    orbitOf[static_cast<std::size_t>(index)] = id;
                    orbit.push_back(index);
                }
            }
        }
        std::sort(orbit.begin(), orbit.end());
        orbits.push_back(std::move(orbit));
    }
    return orbits;
}

}  // namespace levels
