/*
 * Fills a name-to-frame table from atlas files or single pictures. An atlas is loaded, parsed and
 * paired with its sheet before the first frame is stored, so a failure on the way leaves the table
 * as it was. Both ways in end in the same addFrame check, which keeps frames without a usable
 * rectangle out.
 */
#include "engine/render/SpriteFrameCache.h"

namespace engine {
namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrame SpriteFrame::whole(std::shared_ptr<Picture> picture) {
    // The size has to be read before the return statement moves the pointer away.
    const PixelRect rect{0, 0, picture->pixelWidth(), picture->pixelHeight()};
    return {std::move(picture), rect};
}

int SpriteFrameCache::addFramesFromAtlas(const std::string& plistName) {
    const ByteLoader& loader = textures_.loader();
    if (!loader) {
        return 0;
    }
    const std::optional<Bytes> bytes = loader(plistName);
    if (!bytes) {
        return 0;
    }
    const std::optional<Atlas> atlas = parseAtlasPlist(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!atlas) {
        return 0;
    }
    const std::shared_ptr<Picture> sheet = textures_.picture(folderOf(plistName) + atlas->texture);
    if (!sheet) {
        return 0;
    }
    int added = 0;
    for (const AtlasFrame& frame : atlas->frames) {
        // Frames of one atlas share the sheet. A name that occurs twice replaces its earlier frame
        // but is counted twice.
        if (addFrame(frame.name, SpriteFrame{sheet, frame.rect})) {
            ++added;
        }
    }
    return added;
}

bool SpriteFrameCache::addFrame(const std::string& name, SpriteFrame frame) {
    if (!frame.picture ||
        !rectInside(frame.rect, frame.picture->pixelWidth(), frame.picture->pixelHeight())) {
        return false;
    }
    frames_[name] = std::move(frame);
    return true;
}

bool SpriteFrameCache::addFrame(const std::string& name, std::shared_ptr<Picture> picture) {
    if (!picture) {
        return false;
    }
    return addFrame(name, SpriteFrame::whole(std::move(picture)));
}

const SpriteFrame* SpriteFrameCache::frame(const std::string& name) const {
    const auto found = frames_.find(name);
    return found != frames_.end() ? &found->second : nullptr;
}

}  // namespace engine
