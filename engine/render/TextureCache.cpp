/*
 * Hands out pictures by name from one map and goes through the loader and decoders only on a miss,
 * so callers asking for the same name share one object until it is replaced or removed.
 */
#include "engine/render/TextureCache.h"

namespace engine {

TextureCache::TextureCache(ByteLoader loader) : loader_(std::move(loader)) {}

std::shared_ptr<Picture> TextureCache::picture(const std::string& name) {
    if (auto found = pictures_.find(name); found != pictures_.end()) {
        return found->second;
    }
    if (!loader_ || name.empty()) {
        return nullptr;
    }
    std::optional<Bytes> bytes = loader_(name);
    if (!bytes) {
        return nullptr;
    }
    // PNGs (the sprite sheet) decode on a worker thread until first drawn.
    std::shared_ptr<Picture> loaded = Picture::fromPngInBackground(*bytes);
    if (!loaded) {
        loaded = Picture::fromEncoded(*bytes);
    }
    if (loaded) {
        pictures_.emplace(name, loaded);
    }
    return loaded;
}

void TextureCache::add(const std::string& name, std::shared_ptr<Picture> picture) {
    // A null picture is ignored and leaves an existing entry of that name in place.
    if (picture) {
        pictures_[name] = std::move(picture);
    }
}

}  // namespace engine
