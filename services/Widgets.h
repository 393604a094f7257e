// Helpers that every screen uses to build pictures, nine-patch boxes, icons
// and icon buttons from the game's pictures, to format numbers, and to play
// sound effects under the process-wide pair of volumes.
//
// Picture names are looked up in the sprite-frame cache first (the frames of
// the sprite sheet), then loaded as picture files through the resource search.
// Sound names get the "Data/" prefix before they reach the audio engine.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/MenuItem.h"
#include "engine/render/NinePatch.h"
#include "engine/render/Sprite.h"

// ---- pictures -------------------------------------------------------------------
// A sprite of the frame or picture file `name`, or null when neither exists.
// With `cacheIt` a picture loaded from file is added to the frame cache under
// `name`, so the next request is served from there.
engine::RefPtr<engine::Sprite> CreateSpriteA(const std::string& name, bool cacheIt);

// The face of a button: CreateSpriteA(name, true), or, when the game's data
// lacks the picture, a plain white square stand-in that keeps the button
// tappable (it still reports `name` as its picture).
engine::RefPtr<engine::Sprite> CreateButtonFace(const std::string& name);

// The icon `name` centred in `parent` (z-order 0, tag `tag`); null, and nothing
// added, when the picture does not exist.
engine::RefPtr<engine::Sprite> AddIcon(engine::Node* parent, const std::string& name, int tag);

// A nine-patch box of preferred size width x height with the default insets,
// from the frame cache or from the picture file `name`; a plain white box of
// that size when the picture is missing.
engine::RefPtr<engine::NinePatch> Create9Box(const std::string& name, int width, int height,
                                             bool fromFrameCache = true);

// A label-style menu item whose face is CreateButtonFace(picture) and which
// calls `handler`; a non-empty `icon` is put on the face with AddIcon (tag 100).
engine::RefPtr<engine::MenuItem> CreateIconButton(const std::string& picture,
                                                  const std::string& icon,
                                                  engine::MenuItem::Callback handler);

// The same with a handler that is a member function of `target`.
template <typename T>
engine::RefPtr<engine::MenuItem> CreateIconButton(const std::string& picture,
                                                  const std::string& icon, T* target,
                                                  void (T::*handler)(engine::Node*)) {
    return CreateIconButton(
        picture, icon, [target, handler](engine::Node* sender) { (target->*handler)(sender); });
}

// `value` formatted with `format` (a format of the game's own, never a table
// text), or with "%d" when `format` is null; at most 63 characters.
std::string int2str(int value, const char* format = nullptr);

// ---- sounds ----------------------------------------------------------------------
inline constexpr std::uint32_t kNoEffectPlayed = 0xFFFFFFFFu;

// Preloads the start-up effects and hands the current volumes to the audio engine.
void PreloadSfx();
// Plays "Data/" + name once; kNoEffectPlayed when muted (volume at or below 0.1).
std::uint32_t PlayEffect(const std::string& name);
void SetSfxVol(float volume);
void SetMusVol(float volume);
float GetMusVol();
// Both volumes back to full, as a new process starts; the audio engine is
// not told (it is made afresh for every run).
void ForgetVolumes();
// The current effects volume (for tests and the dump).
float GetSfxVol();
