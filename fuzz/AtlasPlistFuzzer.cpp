// Fuzz target of the sprite-sheet atlas reader. Whatever the bytes, an atlas
// that comes back names a texture, has a positive sheet size, and holds only
// named, non-empty frames that lie wholly inside the sheet; reading the same
// bytes again gives the same atlas.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/AtlasPlist.h"
#include "fuzz/FuzzCheck.h"

namespace {

using pexiro::fuzz::check;

bool sameAtlas(const engine::Atlas& a, const engine::Atlas& b) {
    if (a.texture != b.texture || a.width != b.width || a.height != b.height ||
        a.frames.size() != b.frames.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        if (a.frames[i].name != b.frames[i].name || !(a.frames[i].rect == b.frames[i].rect)) {
            return false;
        }
    }
    return true;
}

// In 64 bits, so that the check itself cannot overflow.
bool insideSheet(const engine::PixelRect& r, int width, int height) {
    const std::int64_t right = std::int64_t{r.x} + r.width;
    const std::int64_t bottom = std::int64_t{r.y} + r.height;
    return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && right <= width &&
           bottom <= height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const auto atlas = engine::parseAtlasPlist(xml);
    if (!atlas) {
        check(!engine::parseAtlasPlist(xml), "a damaged file stays damaged");
        return 0;
    }
    check(!atlas->texture.empty(), "an atlas names its texture");
    check(atlas->width > 0 && atlas->height > 0, "an atlas has a positive sheet size");
    for (const engine::AtlasFrame& frame : atlas->frames) {
        check(!frame.name.empty(), "every frame has a name");
        check(insideSheet(frame.rect, atlas->width, atlas->height),
              "every frame is non-empty and inside the sheet");
    }
    const auto again = engine::parseAtlasPlist(xml);
    check(again && sameAtlas(*atlas, *again), "the same bytes give the same atlas");
    return 0;
}
