/*
 * Detects quarter-turned textures and rounds quad corners in place; the renderer snaps a software
 * quad before testing its turn, so the test compares rounded positions.
 */
#include "engine/render/QuarterTurn.h"

#include <SDL.h>

#include <cmath>  // std::round

namespace engine {

bool textureTurnedAcrossBox(const SDL_Vertex* corners) {
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& from = corners[i];
        const SDL_Vertex& to = corners[(i + 1) % 4];
        // Exact equality works on snapped corners; a slanted edge is neither horizontal nor
        // vertical and decides nothing.
        const bool horizontal = from.position.y == to.position.y;
        const bool vertical = from.position.x == to.position.x;
        if ((horizontal && from.tex_coord.y != to.tex_coord.y) ||
            (vertical && from.tex_coord.x != to.tex_coord.x)) {
            return true;
        }
    }
    return false;
}

void snapForSoftwareTriangles(SDL_Vertex* corners, int pictureWidth, int pictureHeight) {
    // SDL refuses coordinates past 1; the far edge, 1 x size, is whole already.
    const auto middleOfTexel = [](float coordinate, int size) {
        const float texels = static_cast<float>(size);
        const float texel = std::round(coordinate * texels);
        // With 64 texels, 0.25 gives texel 16 and returns 16.5 / 64, which cuts back to 16; 0.995
        // rounds to 64 and returns 1.
        return texel >= texels ? 1.f : (texel + 0.5f) / texels;
    };
    for (int i = 0; i < 4; ++i) {
        SDL_Vertex& corner = corners[i];
        corner.position = {std::round(corner.position.x), std::round(corner.position.y)};
        // Without a picture the size is 0, which middleOfTexel would divide by.
        if (pictureWidth > 0 && pictureHeight > 0) {
            corner.tex_coord = {middleOfTexel(corner.tex_coord.x, pictureWidth),
                                middleOfTexel(corner.tex_coord.y, pictureHeight)};
        }
    }
}

}  // namespace engine
