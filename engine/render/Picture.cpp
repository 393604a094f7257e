#include "engine/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>  // std::min, std::max

#include "engine/render/RenderDevice.h"

namespace engine {

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

std::shared_ptr<Picture> Picture::fromEncoded(const Bytes& bytes) {
    if (bytes.empty()) {
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        return nullptr;
    }
    return fromSurface(SurfacePtr(IMG_Load_RW(stream, 1)));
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

Picture::Picture(SurfacePtr surface) : surface_(std::move(surface)) {}

Picture::~Picture() {
    releaseTexture();
}

int Picture::pixelWidth() const {
    return surface_->w;
}

int Picture::pixelHeight() const {
    return surface_->h;
}

void Picture::releaseTexture() const {
    if (texture_ != nullptr && !device_.expired()) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = nullptr;
}

void Picture::changed(const PixelRect& rect) {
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
