// Places rectangles of given sizes in the smallest power-of-two sheet, with a
// gap between neighbours and along the sheet's edges. Pure arithmetic: the
// pixels are copied elsewhere (SheetImage).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace atlas {

struct FrameSize {
    std::string name;
    int width = 0;
    int height = 0;
};

struct PlacedFrame {
    std::string name;
    int x = 0;  // top-left corner, y down as in the PNG
    int y = 0;
    int width = 0;
    int height = 0;
};

struct SheetLayout {
    int width = 0;
    int height = 0;
    std::vector<PlacedFrame> frames;  // sorted by name
};

// Every frame lands at least `padding` pixels away from every other frame and
// from the sheet's border. Sheets are tried from the smallest area up, sides
// being powers of two no larger than maxSide; nullopt when nothing fits or a
// frame has no area.
std::optional<SheetLayout> PackFrames(const std::vector<FrameSize>& frames, int padding,
                                      int maxSide);

}  // namespace atlas
