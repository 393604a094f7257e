// A picture of every frame of a sprite sheet, each shown on the day and the
// night background, tinted as the game tints it, with its name and size, so
// that the art can be judged at a glance.
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/render/AtlasPlist.h"
#include "tools/atlas/PictureList.h"
#include "tools/atlas/Surface.h"

namespace atlas {

// `atlas` is the sheet as the engine reads it. Frames appear in the order of
// `pictures` (sheet entries only), then any
// frame the list does not name; a listed frame missing from the sheet gets a
// red "missing" tile. Null when a surface cannot be made.
SurfacePtr DrawContactSheet(const engine::Atlas& atlas, SDL_Surface* sheet,
                            const std::vector<PictureEntry>& pictures, TTF_Font* font);

}  // namespace atlas
