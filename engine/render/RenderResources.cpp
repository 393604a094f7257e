/*
 * Keeps one lazily built set of picture, frame and text caches, and serves frames from the frame
 * cache or from whole picture files.
 */
#include "engine/render/RenderResources.h"

#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

std::unique_ptr<RenderResources>& slot() {
    static std::unique_ptr<RenderResources> resources;
    return resources;
}

std::optional<Bytes> readThroughFileUtils(const std::string& name) {
    return FileUtils::instance().readBytes(name);
}

}  // namespace

RenderResources& RenderResources::instance() {
    std::unique_ptr<RenderResources>& resources = slot();
    if (!resources) {
        resources = std::make_unique<RenderResources>();
    }
    return *resources;
}

// References obtained from instance() dangle after this; its next call builds a fresh set.
void RenderResources::resetInstance() {
    slot().reset();
}

// frames_ refers to textures_, which is declared first and so is already constructed.
RenderResources::RenderResources()
    : textures_(readThroughFileUtils), frames_(textures_), text_(readThroughFileUtils) {}

void RenderResources::setLoader(ByteLoader loader) {
    textures_.clear();
    // Passes a copy, because the next line moves the loader away.
    textures_.setLoader(loader);
    text_.setLoader(std::move(loader));
}

std::optional<SpriteFrame> RenderResources::frameNamed(const std::string& name) const {
    const SpriteFrame* frame = frames_.frame(name);
    // Copies the frame, so callers hold no pointer into frames_.
    return frame != nullptr ? std::optional(*frame) : std::nullopt;
}

std::optional<SpriteFrame> RenderResources::pictureFile(const std::string& name) {
    std::shared_ptr<Picture> picture = textures_.picture(name);
    if (!picture) {
        return std::nullopt;
    }
    return SpriteFrame::whole(std::move(picture));
}

}  // namespace engine
