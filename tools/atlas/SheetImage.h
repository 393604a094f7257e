// Copies every frame's pixels to its place in the sheet picture.
#pragma once

#include <map>
#include <string>

#include "tools/atlas/SkylinePacker.h"
#include "tools/atlas/Surface.h"

namespace atlas {

// `pictures` maps each frame name of the layout to its pixels; null when a
// frame has no picture or a different size than its place.
SurfacePtr ComposeSheet(const SheetLayout& layout,
                        const std::map<std::string, SDL_Surface*>& pictures);

}  // namespace atlas
