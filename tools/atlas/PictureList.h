// The list of the game's pictures (assets/art/pictures.txt): one picture a
// line with where it ships ("sheet" for a frame of the sprite sheet, else the
// resource folder of a loose file) and how the contact sheet tints it the way
// the game does ("text", "panel", "p0".."p3", or "-" for as drawn).
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace atlas {

struct PictureEntry {
    std::string name;
    std::string place;
    std::string tint;
};

// Blank lines and lines starting with '#' are skipped. A line without exactly
// three fields, or a name listed twice, gives nullopt and says why in `error`.
std::optional<std::vector<PictureEntry>> ReadPictureList(std::istream& in, std::string& error);

}  // namespace atlas
