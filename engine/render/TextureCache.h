// Pictures by name: a name is read through the byte loader once, decoded and
// kept, so every sprite of the same file shares one picture (and one texture).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/ByteLoader.h"
#include "engine/render/Picture.h"

namespace engine {

class TextureCache {
  public:
    // The loader defaults to reading names as file paths.
    explicit TextureCache(ByteLoader loader = readFileBytes);

    void setLoader(ByteLoader loader) { loader_ = std::move(loader); }
    const ByteLoader& loader() const { return loader_; }

    // The picture called `name`, loaded on first use (a PNG decodes in the
    // background, see Picture.h); null when the file is missing or is not a
    // picture (not remembered: a later call tries again).
    std::shared_ptr<Picture> picture(const std::string& name);
    // Puts a picture in under a name of the caller's choice (replacing any).
    void add(const std::string& name, std::shared_ptr<Picture> picture);
    bool contains(const std::string& name) const { return pictures_.count(name) != 0; }
    void remove(const std::string& name) { pictures_.erase(name); }
    void clear() { pictures_.clear(); }

  private:
    ByteLoader loader_;
    std::unordered_map<std::string, std::shared_ptr<Picture>> pictures_;
};

}  // namespace engine
