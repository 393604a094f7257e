/*
 * Keeps ready-made textures of picture parts, already scaled, tinted and mirrored, keyed by
 * everything that affects their pixels. A lookup in copyOf either refreshes the entry's frame
 * stamp or builds the pixels on the CPU, uploads them and makes room under the byte limit before
 * storing the result. Calling endFrame once per frame advances the counter that those stamps are
 * compared with, which is what lets unused entries age out.
 */
#include "engine/render/TintedPictures.h"

#include <algorithm>  // std::min_element, std::reverse, std::swap_ranges
#include <cstring>    // std::memcpy
#include <functional>

#include "engine/render/Picture.h"

namespace engine {
namespace {

std::uint32_t packed(SDL_Color c) {
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) |
           std::uint32_t{c.a};
}

// Multiplies every channel of the ARGB8888 pixels by the tint's, rounded as
// the GL renderer's 8-bit output rounds the product.
void multiply(SDL_Surface& surface, SDL_Color tint) {
    // Adding 127 before the division rounds to nearest: 100 by 129 is 12900, which gives 51 where
    // plain division gives 50. A tint channel of 255 leaves the value unchanged.
    const auto scale = [](std::uint32_t channel, std::uint32_t by) {
        return (channel * by + 127u) / 255u;
    };
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface.pixels) +
                                                     y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const std::uint32_t p = row[x];
            row[x] = (scale(p >> 24, tint.a) << 24) | (scale((p >> 16) & 0xFFu, tint.r) << 16) |
                     (scale((p >> 8) & 0xFFu, tint.g) << 8) | scale(p & 0xFFu, tint.b);
        }
    }
}

void mirror(SDL_Surface& surface, bool across, bool down) {
    auto* pixels = static_cast<unsigned char*>(surface.pixels);
    const auto row = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(pixels + y * surface.pitch);
    };
    for (int y = 0; across && y < surface.h; ++y) {
        std::reverse(row(y), row(y) + surface.w);
    }
    // Stopping at half the height keeps rows from being swapped back: of 5 rows, 0 and 1 change
    // places with 4 and 3, and row 2 stays.
    for (int y = 0; down && y < surface.h / 2; ++y) {
        std::swap_ranges(row(y), row(y) + surface.w, row(surface.h - 1 - y));
    }
}

// `source` of `from` into the whole of `to`, which has its size.
void copyRows(const SDL_Surface& from, const SDL_Rect& source, SDL_Surface& to) {
    // Both surfaces must hold 4 bytes per pixel in the same channel order. Each has its own pitch,
    // since rows may be padded.
    const auto* first =
        static_cast<const unsigned char*>(from.pixels) + source.y * from.pitch + source.x * 4;
    for (int y = 0; y < source.h; ++y) {
        std::memcpy(static_cast<unsigned char*>(to.pixels) + y * to.pitch, first + y * from.pitch,
                    static_cast<std::size_t>(source.w) * 4);
    }
}

}  // namespace

std::size_t TintedPictures::KeyHash::operator()(const Key& key) const {
    // Mixed in 64 bits, then cut to the platform's size (32 bits in a browser).
    std::uint64_t hash = std::hash<std::uint64_t>{}(key.picture);
    // Going through uint32 keeps a negative coordinate from spreading its sign bits over the other
    // half of the packed pair.
    for (const std::uint64_t part :
         {key.version, std::uint64_t{key.tint},
          (std::uint64_t(std::uint32_t(key.x)) << 32) | std::uint32_t(key.y),
          (std::uint64_t(std::uint32_t(key.w)) << 32) | std::uint32_t(key.h),
          (std::uint64_t(std::uint32_t(key.width)) << 32) | std::uint32_t(key.height),
          std::uint64_t{key.mirroredAcross} * 2 + std::uint64_t{key.mirroredDown}}) {
        hash = hash * 1099511628211u ^ std::hash<std::uint64_t>{}(part);
    }
    return static_cast<std::size_t>(hash);
}

// The renderer must still exist here, because destroying it frees its textures too.
TintedPictures::~TintedPictures() {
    for (auto& [key, copy] : copies_) {
        SDL_DestroyTexture(copy.texture);
    }
}

// The caller only borrows the texture: a later copyOf or endFrame may destroy it.
SDL_Texture* TintedPictures::copyOf(const Picture& picture, const SDL_Rect& source,
                                    const Look& look) {
    // The values are matched to Key's fields by position, so their order must follow the
    // declaration. A new picture version makes a new key, and the old copy then leaves by age or
    // by the limit.
    const Key key{
        picture.identity(), picture.version(), source.x,    source.y,          source.w,
        source.h,           look.width,        look.height, packed(look.tint), look.mirroredAcross,
        look.mirroredDown};
    if (const auto found = copies_.find(key); found != copies_.end()) {
        found->second.lastFrame = frame_;
        return found->second.texture;
    }
    SDL_Texture* texture = make(picture, source, look);
    if (texture == nullptr) {
        return nullptr;
    }
    const std::size_t bytes =
        static_cast<std::size_t>(look.width) * static_cast<std::size_t>(look.height) * 4;
    // Room is made before the new copy goes in, so it cannot be evicted itself. A 1024 x 1024 copy
    // takes 4194304 bytes, so the others are cut to 29360128. The comparison keeps the unsigned
    // subtraction from wrapping.
    if (bytes_ + bytes > kMaxBytes) {
        dropOldestUntil(kMaxBytes > bytes ? kMaxBytes - bytes : 0);
    }
    copies_.emplace(key, Copy{texture, bytes, frame_});
    bytes_ += bytes;
    return texture;
}

SDL_Texture* TintedPictures::make(const Picture& picture, const SDL_Rect& source,
                                  const Look& look) const {
    const int width = look.width;
    const int height = look.height;
    // SDL's stretch only reads the source, but takes it unqualified.
    auto& pixels = const_cast<SDL_Surface&>(picture.surface());
    // copyRows checks no bounds, so the source must be proved to lie inside the surface first.
    if (width <= 0 || height <= 0 || source.w <= 0 || source.h <= 0 || source.x < 0 ||
        source.y < 0 || source.x + source.w > pixels.w || source.y + source.h > pixels.h) {
        return nullptr;
    }
    SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!copy) {
        return nullptr;
    }
    if (source.w == width && source.h == height) {
        copyRows(pixels, source, *copy);
    } else if (SDL_Rect whole{0, 0, width, height};
               SDL_SoftStretchLinear(&pixels, &source, copy.get(), &whole) != 0) {
        return nullptr;
    }
    multiply(*copy, look.tint);
    mirror(*copy, look.mirroredAcross, look.mirroredDown);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl_, copy.get());
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

void TintedPictures::endFrame() {
    ++frame_;
    for (auto at = copies_.begin(); at != copies_.end();) {
        // Taken before the drop, since erasing invalidates only the erased entry's iterator. A
        // copy last used in frame 10 goes when the counter reaches 131.
        const auto next = std::next(at);
        if (frame_ - at->second.lastFrame > kFramesKept) {
            drop(at);
        }
        at = next;
    }
}

void TintedPictures::drop(std::unordered_map<Key, Copy, KeyHash>::iterator at) {
    SDL_DestroyTexture(at->second.texture);
    // The size is read from the entry, so this must come before the erase.
    bytes_ -= at->second.bytes;
    copies_.erase(at);
}

void TintedPictures::dropOldestUntil(std::size_t bytes) {
    while (bytes_ > bytes && !copies_.empty()) {
        drop(std::min_element(copies_.begin(), copies_.end(), [](const auto& a, const auto& b) {
            return a.second.lastFrame < b.second.lastFrame;
        }));
    }
}

}  // namespace engine
