/*
 * Walks a quad's four edges, the last one closing the loop, until the texture runs across one of
 * them.
 */
#include "engine/render/QuarterTurn.h"

#include <SDL.h>

namespace engine {

bool textureTurnedAcrossBox(const SDL_Vertex* corners) {
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& from = corners[i];
        const SDL_Vertex& to = corners[(i + 1) % 4];
        // Slanted edges match neither exact comparison, so they never count as turned.
        const bool horizontal = from.position.y == to.position.y;
        const bool vertical = from.position.x == to.position.x;
        if ((horizontal && from.tex_coord.y != to.tex_coord.y) ||
            (vertical && from.tex_coord.x != to.tex_coord.x)) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
