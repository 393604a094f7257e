// SDL's software renderer rasterises triangles slowly and blits pictures with
// a tint or a change of size slowly too; an upright rectangle in one colour
// draws as a rectangle fill or a plain blit many times faster. These are the
// quads that can: upright in output pixels, one colour at every corner, and a
// picture (if any) not turned across the box.
#pragma once

#include <SDL.h>

#include <optional>

namespace engine {

struct UprightQuad {
    // The output pixels whose centres the quad covers, as the GL renderer
    // fills them: from ceil(left - 0.5) to ceil(right - 0.5), exclusive.
    SDL_Rect pixels;
    SDL_Color color;
    // The picture's part in its own pixels (empty for an untextured quad),
    // and whether the quad shows it mirrored left to right, top to bottom.
    SDL_Rect source;
    bool mirroredAcross = false;
    bool mirroredDown = false;
};

// `corners`: a quad's four vertices in order around it, in output pixels;
// `pictureWidth`, `pictureHeight`: its picture's size, 0 for none. None when
// the quad is turned, of several colours, or shows its picture turned.
std::optional<UprightQuad> uprightQuad(const SDL_Vertex* corners, int pictureWidth,
                                       int pictureHeight);

}  // namespace engine
