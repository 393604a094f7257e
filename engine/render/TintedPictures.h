// The software renderer's copies of pictures as frames show them: a part of a
// picture at the size it is drawn, with the quad's colour multiplied in. A
// copy blits one to one with plain blending, SDL's fast path, where drawing
// the picture itself would scale and tint it pixel by pixel on every frame.
// Copies are kept while frames use them, within a memory limit.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {

class Picture;

class TintedPictures {
  public:
    // Copies not drawn for this many frames are dropped.
    static constexpr long kFramesKept = 120;
    // The pixels of all copies together stay within this many bytes.
    static constexpr std::size_t kMaxBytes = 32u << 20;

    explicit TintedPictures(SDL_Renderer* sdl) : sdl_(sdl) {}
    ~TintedPictures();
    TintedPictures(const TintedPictures&) = delete;
    TintedPictures& operator=(const TintedPictures&) = delete;

    struct Look {
        int width = 0;  // pixels
        int height = 0;
        SDL_Color tint{255, 255, 255, 255};
        bool mirroredAcross = false;
        bool mirroredDown = false;
    };
    // `source` of `picture` at the look's size (scaled linearly, as the GL
    // renderer samples it), times its tint, mirrored as it says; null when it
    // cannot be made (a source outside the picture, no memory).
    SDL_Texture* copyOf(const Picture& picture, const SDL_Rect& source, const Look& look);
    // After each frame: drops the copies that frames no longer use.
    void endFrame();

    std::size_t copies() const { return copies_.size(); }
    std::size_t bytes() const { return bytes_; }

  private:
    struct Key {
        std::uint64_t picture;
        std::uint64_t version;
        int x, y, w, h;  // the source
        int width, height;
        std::uint32_t tint;
        bool mirroredAcross, mirroredDown;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Copy {
        SDL_Texture* texture;
        std::size_t bytes;
        long lastFrame;
    };

    SDL_Texture* make(const Picture& picture, const SDL_Rect& source, const Look& look) const;
    void drop(std::unordered_map<Key, Copy, KeyHash>::iterator at);
    void dropOldestUntil(std::size_t bytes);

    SDL_Renderer* sdl_;
    std::unordered_map<Key, Copy, KeyHash> copies_;
    std::size_t bytes_ = 0;
    long frame_ = 0;
};

}  // namespace engine
