// A frame whose first quad is its background is cleared to that colour
// instead of drawing the quad: a clear costs a GPU far less than a fill over
// the whole target (in a browser on a software GPU, a blended pass over
// every pixel of the canvas each frame).
#pragma once

#include <SDL_rect.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/core/DrawList.h"

namespace engine {

// A first quad drawn as a clear: its colour, and the pixels it covers.
struct Backdrop {
    Color4B colour;
    SDL_Rect pixels;
};

// `quad` as a clear of `area`, the part of the target the frame draws in:
// untextured, of one opaque colour, upright (`corners` are its pixel
// corners, y down), and over every pixel of `area` but at most one along
// each of its edges, where a design area's fractional edges fall. A pixel is
// covered when its centre is inside the quad, as a GPU fills; a quad with an
// edge through pixel centres is left to be drawn.
std::optional<Backdrop> backdropOf(const DrawQuad& quad, const std::array<SDL_FPoint, 4>& corners,
                                   const SDL_Rect& area);

// The parts of a `width` x `height` target outside `area`, as at most four
// rectangles, none empty.
std::vector<SDL_Rect> outsideOf(const SDL_Rect& area, int width, int height);

}  // namespace engine
