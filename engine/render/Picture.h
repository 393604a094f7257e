// A picture in memory: 32-bit straight-alpha pixels (ARGB8888) that any
// renderer can draw. The pixels are uploaded to a renderer's texture the first
// time that renderer draws the picture, so pictures, sprite frames and rendered
// texts can be made before a renderer exists and outlive it safely.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Texture.h"
#include "engine/render/ByteLoader.h"
#include "engine/render/PixelRect.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct RenderDevice;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Picture final : public Texture {
  public:
    // Decodes an encoded picture (PNG, or any format SDL2_image reads); null
    // when the bytes are not a picture.
    static std::shared_ptr<Picture> fromEncoded(const Bytes& bytes);
    // Takes the surface over, converting it to ARGB8888; null for a null or
    // empty surface.
    static std::shared_ptr<Picture> fromSurface(SurfacePtr surface);

    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() override;

    int pixelWidth() const override;
    int pixelHeight() const override;
    const SDL_Surface& surface() const { return *surface_; }

    // Changing pixels in place (the text atlas does): write into pixels(),
    // then report the changed part; uploaded textures are brought up to date
    // before their next draw.
    SDL_Surface& pixels() { return *surface_; }
    void changed(const PixelRect& rect);

    // The texture of this picture on `device`, uploaded on first use; null when
    // the device cannot hold it (too large, out of memory). Renderer use only.
    SDL_Texture* textureFor(const std::shared_ptr<RenderDevice>& device) const;

  private:
    explicit Picture(SurfacePtr surface);
    void releaseTexture() const;

    SurfacePtr surface_;
    // The one device the texture lives on; a draw on another device re-uploads.
    mutable std::weak_ptr<RenderDevice> device_;
    mutable SDL_Texture* texture_ = nullptr;
    mutable PixelRect stale_;  // changed since the upload; empty when none
};

}  // namespace engine
