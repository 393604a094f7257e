#include "puzzle/Palette.h"

const PaletteColor gamecolors[4] = {
    {255, 198, 62},   // 0 yellow
    {220, 101, 83},   // 1 red
    {126, 142, 213},  // 2 blue
    {152, 220, 85},   // 3 green
};
