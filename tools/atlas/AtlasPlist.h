// Writes the sprite sheet's description "ui.plist": an XML property list with
// one dict per frame (x, y, width, height in sheet pixels, y down) and a
// metadata dict naming the sheet picture and its size. The engine's reader
// (engine/render/AtlasPlist.h) reads it back.
#pragma once

#include <string>

#include "tools/atlas/SkylinePacker.h"

namespace atlas {

struct Atlas {
    std::string texture;  // picture file, relative to the plist's folder
    SheetLayout layout;
};

std::string WriteAtlasPlist(const Atlas& atlas);

}  // namespace atlas
