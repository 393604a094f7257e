// The caches that sprites, nine-patches and labels draw from: pictures by
// file name, sprite frames by name, and rendered texts. One set per process
// (instance()); tests start afresh with resetInstance().
//
// Files are read through the engine's file utilities (search paths, then the
// resource archive) unless another loader is set.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/ByteLoader.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

class RenderResources {
  public:
    static RenderResources& instance();
    static void resetInstance();

    RenderResources();
    RenderResources(const RenderResources&) = delete;
    RenderResources& operator=(const RenderResources&) = delete;

    TextureCache& textures() { return textures_; }
    SpriteFrameCache& spriteFrames() { return frames_; }
    TextRenderer& text() { return text_; }

    // Reads every file (pictures, atlases, fonts) through `loader`; drops the
    // loaded pictures and rendered texts (sprite frames stay).
    void setLoader(ByteLoader loader);

    // The frame called `name` in the sprite-frame cache.
    std::optional<SpriteFrame> frameNamed(const std::string& name) const;
    // The whole picture file `name`, as a frame.
    std::optional<SpriteFrame> pictureFile(const std::string& name);

  private:
    TextureCache textures_;
    SpriteFrameCache frames_;
    TextRenderer text_;
};

// A picture node T(frame, name) showing the frame `name` of the sprite-frame
// cache (fromFrameCache) or the picture file `name`; null when there is none.
template <class T>
RefPtr<T> makePictureNode(const std::string& name, bool fromFrameCache) {
    RenderResources& resources = RenderResources::instance();
    std::optional<SpriteFrame> frame =
        fromFrameCache ? resources.frameNamed(name) : resources.pictureFile(name);
    return frame ? make<T>(std::move(*frame), name) : nullptr;
}

}  // namespace engine
