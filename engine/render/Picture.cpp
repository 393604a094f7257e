#include "engine/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>  // std::min, std::max, std::equal
#include <atomic>     // pictures are made on worker threads too
#include <cstdint>
#include <iterator>
#include <string>  // std::to_string for the report of a PNG that cannot be decoded
#include <system_error>

#include "engine/core/Diagnostics.h"
#include "engine/core/WorkerThreads.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {

// Larger pictures than this fit no renderer's texture here.
constexpr int kMaxPngSide = 8192;

// The size in a PNG's header (the signature, then the IHDR chunk); false when
// the bytes do not start like a PNG.
bool pngSize(const Bytes& bytes, int& width, int& height) {
    static constexpr unsigned char kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                               0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (bytes.size() < sizeof(kStart) + 8 ||
        !std::equal(std::begin(kStart), std::end(kStart), bytes.begin())) {
        return false;
    }
    const auto bigEndian = [&bytes](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t w = bigEndian(16);
    const std::uint32_t h = bigEndian(20);
    if (w == 0 || h == 0 || w > kMaxPngSide || h > kMaxPngSide) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Decodes to ARGB8888; null when the bytes are not a picture.
SurfacePtr decodeArgb(const Bytes& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr surface(stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr);
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    return surface;
}

std::uint64_t newIdentity() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

std::shared_ptr<Picture> Picture::fromEncoded(const Bytes& bytes) {
    if (bytes.empty()) {
        return nullptr;
    }
    return fromSurface(decodeArgb(bytes));
}

std::shared_ptr<Picture> Picture::fromPngInBackground(Bytes bytes) {
    int width = 0;
    int height = 0;
    if (!pngSize(bytes, width, height)) {
        return nullptr;
    }
    // SDL_image sets itself up on first use; that must not happen on two
    // threads at once.
    static const bool pngReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!pngReady || !kWorkerThreads) {
        return fromEncoded(bytes);
    }
    const auto encoded = std::make_shared<const Bytes>(std::move(bytes));
    std::future<SurfacePtr> decoding;
    try {
        decoding = std::async(std::launch::async, [encoded] {
            SurfacePtr decoded = decodeArgb(*encoded);
            SDL_TLSCleanup();  // SDL did not start this thread: its error text is freed here
            return decoded;
        });
    } catch (const std::system_error&) {
        return fromEncoded(*encoded);  // no thread to spare: decoded here
    }
    return std::shared_ptr<Picture>(new Picture(width, height, std::move(decoding)));
}

std::shared_ptr<Picture> Picture::solid(int width, int height, std::uint32_t argb) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return nullptr;
    }
    SDL_FillRect(surface.get(), nullptr, argb);
    return fromSurface(std::move(surface));
}

std::shared_ptr<Picture> Picture::fromSurface(SurfacePtr surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!surface) {
            return nullptr;
        }
    }
    return std::shared_ptr<Picture>(new Picture(std::move(surface)));
}

Picture::Picture(SurfacePtr surface)
    : width_(surface->w),
      height_(surface->h),
      identity_(newIdentity()),
      surface_(std::move(surface)) {}

Picture::Picture(int width, int height, std::future<SurfacePtr> decoding)
    : width_(width), height_(height), identity_(newIdentity()), decoding_(std::move(decoding)) {}

Picture::~Picture() {
    releaseTexture();
}

void Picture::waitForPixels() const {
    if (!decoding_.valid()) {
        return;
    }
    SurfacePtr decoded = decoding_.get();
    if (!decoded || decoded->w != width_ || decoded->h != height_) {
        warn("picture", "a " + std::to_string(width_) + " x " + std::to_string(height_) +
                            " PNG cannot be decoded; it shows transparent");
        decoded.reset(
            SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
        if (decoded) {
            SDL_FillRect(decoded.get(), nullptr, 0);
        }
    }
    surface_ = std::move(decoded);
}

const SDL_Surface& Picture::surface() const {
    waitForPixels();
    return *surface_;
}

SDL_Surface& Picture::pixels() {
    waitForPixels();
    return *surface_;
}

void Picture::releaseTexture() const {
    if (texture_ != nullptr && !device_.expired()) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = nullptr;
}

void Picture::changed(const PixelRect& rect) {
    ++version_;
    if (stale_.width <= 0 || stale_.height <= 0) {
        stale_ = rect;
        return;
    }
    const int x0 = std::min(stale_.x, rect.x);
    const int y0 = std::min(stale_.y, rect.y);
    const int x1 = std::max(stale_.x + stale_.width, rect.x + rect.width);
    const int y1 = std::max(stale_.y + stale_.height, rect.y + rect.height);
    stale_ = {x0, y0, x1 - x0, y1 - y0};
}

SDL_Texture* Picture::textureFor(const std::shared_ptr<RenderDevice>& device) const {
    waitForPixels();
    if (!surface_) {
        return nullptr;  // not even a transparent stand-in could be made
    }
    if (device_.lock() == device) {
        if (texture_ != nullptr && rectInside(stale_, surface_->w, surface_->h)) {
            const SDL_Rect area{stale_.x, stale_.y, stale_.width, stale_.height};
            const auto* first = static_cast<const unsigned char*>(surface_->pixels) +
                                stale_.y * surface_->pitch + stale_.x * 4;
            SDL_UpdateTexture(texture_, &area, first, surface_->pitch);
        }
        stale_ = {};
        return texture_;
    }
    releaseTexture();
    device_ = device;
    stale_ = {};
    texture_ = SDL_CreateTextureFromSurface(device->sdl, surface_.get());
    if (texture_ == nullptr) {
        return nullptr;  // not retried on this device: it failed for a reason that stays
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    return texture_;
}

}  // namespace engine
