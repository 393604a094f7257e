// Reader of our sprite-sheet atlas: an XML property list beside its picture
// ("ui.plist" with "ui.png"). The packer of the asset build writes it.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <plist version="1.0">
//   <dict>
//     <key>frames</key>
//     <dict>
//       <key>cel_21.png</key>                 one dict per frame, keyed by its name
//       <dict>
//         <key>x</key><integer>0</integer>            top-left corner in the sheet's
//         <key>y</key><integer>0</integer>            pixels, y down as in the picture
//         <key>width</key><integer>120</integer>      size in pixels
//         <key>height</key><integer>120</integer>
//       </dict>
//     </dict>
//     <key>metadata</key>
//     <dict>
//       <key>texture</key><string>ui.png</string>     the sheet, relative to the plist's folder
//       <key>width</key><integer>1024</integer>       the sheet's size in pixels
//       <key>height</key><integer>1024</integer>
//     </dict>
//   </dict>
//   </plist>
//
// No rotation and no trimming: a frame is drawn at width x height design units.
// Bad input: a frame with a missing, non-integer or negative field, an empty
// size, or a rectangle outside the sheet is skipped; a file that is not such a
// plist at all (broken XML, no frames or metadata dict, no texture, no sheet
// size) is damaged and yields no atlas. A name given twice keeps the last frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PixelRect.h"

namespace engine {

struct AtlasFrame {
    std::string name;
    PixelRect rect;
};

struct Atlas {
    std::string texture;  // as written in the file
    int width = 0;
    int height = 0;
    std::vector<AtlasFrame> frames;  // in file order, bad frames left out
};

std::optional<Atlas> parseAtlasPlist(std::string_view xml);

}  // namespace engine
