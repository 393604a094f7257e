// Sprite frames by name: a picture and the rectangle of it that a sprite shows.
// Frames come from sprite-sheet atlases (see AtlasPlist.h for the file format)
// or are added one by one (a whole picture file under its own name, say).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/AtlasPlist.h"
#include "engine/render/Picture.h"
#include "engine/render/TextureCache.h"

namespace engine {

struct SpriteFrame {
    std::shared_ptr<Picture> picture;
    PixelRect rect;  // in the picture's pixels, y down

    // The whole of `picture` (not null).
    static SpriteFrame whole(std::shared_ptr<Picture> picture);
};

class SpriteFrameCache {
  public:
    // Pictures of the atlases are loaded through `textures` (not owned; it
    // must outlive this cache).
    explicit SpriteFrameCache(TextureCache& textures) : textures_(textures) {}

    // Reads the atlas `plistName` through the texture cache's loader and adds
    // its frames; the sheet named in it is taken from the plist's folder
    // ("Data/EN/ui.plist" names "Data/EN/ui.png"; a bare "ui.plist" a bare
    // "ui.png", which the loader resolves through its search). Returns the
    // number of frames added: 0 for a missing or damaged plist or a missing
    // sheet. Frames that lie outside the picture actually loaded are skipped.
    int addFramesFromAtlas(const std::string& plistName);

    // Adds or replaces one frame. A frame without a picture, or whose rectangle
    // is empty or leaves its picture, is refused (false).
    bool addFrame(const std::string& name, SpriteFrame frame);
    // A whole picture as a frame.
    bool addFrame(const std::string& name, std::shared_ptr<Picture> picture);

    // The frame called `name`, or null. Valid until that name is replaced or removed.
    const SpriteFrame* frame(const std::string& name) const;
    void remove(const std::string& name) { frames_.erase(name); }
    void clear() { frames_.clear(); }
    std::size_t size() const { return frames_.size(); }

  private:
    TextureCache& textures_;
    std::unordered_map<std::string, SpriteFrame> frames_;
};

}  // namespace engine
