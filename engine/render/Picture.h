// A picture in memory: 32-bit straight-alpha pixels (ARGB8888) that any
// renderer can draw. The pixels are uploaded to a renderer's texture the first
// time that renderer draws the picture, so pictures, sprite frames and rendered
// texts can be made before a renderer exists and outlive it safely.
//
// A PNG can also be decoded on a worker thread (fromPngInBackground): its size
// is known from its header at once, and the first use of its pixels (drawing,
// reading, changing) waits for the decode. The sprite sheet decodes so while
// the game fades from the splash to its first screen.
#pragma once

#include <cstdint>
#include <future>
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
    // A picture of one opaque colour (0xAARRGGBB); null for an empty size or
    // when no surface can be made.
    static std::shared_ptr<Picture> solid(int width, int height, std::uint32_t argb);
    // A PNG decoded on a worker thread; null when the bytes do not start with
    // a PNG header of a sensible size. A PNG whose data turns out damaged
    // shows as a transparent picture of its size (reported once as a warning).
    static std::shared_ptr<Picture> fromPngInBackground(Bytes bytes);

    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() override;

    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    const SDL_Surface& surface() const;

    // Changing pixels in place (the text atlas does): write into pixels(),
    // then report the changed part; uploaded textures are brought up to date
    // before their next draw.
    SDL_Surface& pixels();
    void changed(const PixelRect& rect);

    // Names these pixels: no other picture has the same identity, and every
    // changed() makes a new version. Copies made of the pixels (the software
    // renderer's tinted pictures) are kept under both.
    std::uint64_t identity() const { return identity_; }
    std::uint64_t version() const { return version_; }

    // The texture of this picture on `device`, uploaded on first use; null when
    // the device cannot hold it (too large, out of memory). Renderer use only.
    SDL_Texture* textureFor(const std::shared_ptr<RenderDevice>& device) const;

  private:
    explicit Picture(SurfacePtr surface);
    Picture(int width, int height, std::future<SurfacePtr> decoding);
    void releaseTexture() const;
    // Takes over the background decode's result, once.
    void waitForPixels() const;

    int width_ = 0;
    int height_ = 0;
    std::uint64_t identity_;
    std::uint64_t version_ = 0;
    mutable SurfacePtr surface_;  // null only while decoding_ is pending
    mutable std::future<SurfacePtr> decoding_;
    // The one device the texture lives on; a draw on another device re-uploads.
    mutable std::weak_ptr<RenderDevice> device_;
    mutable SDL_Texture* texture_ = nullptr;
    mutable PixelRect stale_;  // changed since the upload; empty when none
};

}  // namespace engine
