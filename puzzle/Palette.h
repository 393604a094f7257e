// The four colours of the game, indexed by colour value 0..3. Cell fills,
// palette swatches and menu decorations all take their colour from here.
#pragma once

#include <cstdint>

struct PaletteColor {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
};

extern const PaletteColor gamecolors[4];
