// Pictures, boxes, icon buttons, number formatting and the sound effects under
// the process-wide volumes. Relies on the render caches (RenderResources) for
// pictures and on the audio engine for sounds.
#include "services/Widgets.h"

#include <algorithm>  // std::min for the volume clamp
#include <cstdio>
#include <utility>

#include "engine/platform/AudioEngine.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderResources.h"

namespace {

// Every start begins at full volume; nothing of it is saved.
float sfxVolume = 1.0f;
float musicVolume = 1.0f;

// The volumes are floats, and a volume set to 0.1 is stored as the float
// nearest 0.1, a hair above it; the threshold is that same float, so 0.1 is
// muted and 0.11 plays. Compared in double precision.
constexpr double kMuteThreshold = static_cast<double>(0.1f);
constexpr const char* kSoundFolder = "Data/";

// At or below the threshold counts as muted; so does a volume that is not a number.
bool isMuted(float volume) {
    return !(static_cast<double>(volume) > kMuteThreshold);
}

// The effects the game preloads at start-up, in this order.
constexpr const char* kPreloadedEffects[] = {
    "pplsound_0.mp3", "pplsound_3.mp3", "EFIRE1.mp3", "pplsound_4.mp3", "jump_09.mp3",
    "jump_03.mp3",    "jump.mp3",       "BOOM1.mp3",  "game-win.mp3",
};

// A plain white square that stands in for a button picture the game's data
// lacks (no sprite sheet, a damaged archive), so the button keeps a size and
// stays tappable; the button's tint still shows on it.
constexpr int kStandInSide = 120;

const engine::SpriteFrame& StandInFrame() {
    static const engine::SpriteFrame frame = [] {
        std::shared_ptr<engine::Picture> picture =
            engine::Picture::solid(kStandInSide, kStandInSide, 0xFFFFFFFFu);
        return picture ? engine::SpriteFrame::whole(std::move(picture)) : engine::SpriteFrame{};
    }();
    return frame;
}

}  // namespace

// ---- pictures -------------------------------------------------------------------

engine::RefPtr<engine::Sprite> CreateSpriteA(const std::string& name, bool cacheIt) {
    if (engine::RefPtr<engine::Sprite> cached = engine::Sprite::createWithSpriteFrameName(name)) {
        return cached;
    }
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create(name);
    if (sprite && cacheIt) {
        engine::RenderResources::instance().spriteFrames().addFrame(name, sprite->spriteFrame());
    }
    return sprite;
}

engine::RefPtr<engine::Sprite> CreateButtonFace(const std::string& name) {
    if (engine::RefPtr<engine::Sprite> sprite = CreateSpriteA(name, true)) {
        return sprite;
    }
    if (!StandInFrame().picture) {
        return nullptr;
    }
    return engine::make<engine::Sprite>(StandInFrame(), name);
}

engine::RefPtr<engine::Sprite> AddIcon(engine::Node* parent, const std::string& name, int tag) {
    if (parent == nullptr) {
        return nullptr;
    }
    engine::RefPtr<engine::Sprite> icon = CreateSpriteA(name, true);
    if (!icon) {
        return nullptr;
    }
    // The centre of the parent's own box: its content size, so that a scaled
    // or turned face still gets its icon in the middle.
    const engine::Size box = parent->contentSize();
    icon->setPosition(box.width * 0.5f, box.height * 0.5f);
    parent->addChild(icon, 0, tag);
    return icon;
}

engine::RefPtr<engine::NinePatch> Create9Box(const std::string& name, int width, int height,
                                             bool fromFrameCache) {
    engine::RefPtr<engine::NinePatch> box = fromFrameCache
                                                ? engine::NinePatch::createWithSpriteFrameName(name)
                                                : engine::NinePatch::create(name);
    if (!box && StandInFrame().picture) {
        box = engine::make<engine::NinePatch>(StandInFrame(), name);
    }
    if (box) {
        box->setPreferredSize({static_cast<float>(width), static_cast<float>(height)});
    }
    return box;
}

engine::RefPtr<engine::MenuItem> CreateIconButton(const std::string& picture,
                                                  const std::string& icon,
                                                  engine::MenuItem::Callback handler) {
    engine::RefPtr<engine::Sprite> face = CreateButtonFace(picture);
    if (face && !icon.empty()) {
        AddIcon(face.get(), icon, 100);
    }
    return engine::MenuItem::create(std::move(face), std::move(handler));
}

std::string int2str(int value, const char* format) {
    char buffer[64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"  // the game's own formats, such as "Help%d"
    const int n = std::snprintf(buffer, sizeof buffer, format != nullptr ? format : "%d", value);
#pragma GCC diagnostic pop
    return n < 0 ? std::string() : std::string(buffer);
}

// ---- sounds ----------------------------------------------------------------------

void PreloadSfx() {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    for (const char* name : kPreloadedEffects) {
        audio.preloadEffect(std::string(kSoundFolder) + name);
    }
    audio.setBackgroundMusicVolume(musicVolume);
    audio.setEffectsVolume(sfxVolume);
}

std::uint32_t PlayEffect(const std::string& name) {
    if (isMuted(sfxVolume)) {
        return kNoEffectPlayed;
    }
    return engine::AudioEngine::instance().playEffect(kSoundFolder + name, 1.0f, 0.0f, 1.0f);
}

void SetSfxVol(float volume) {
    volume = std::min(volume, 1.0f);
    sfxVolume = volume;
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    if (!isMuted(volume)) {
        audio.setEffectsVolume(volume);
    } else {
        // The engine's volume stays; PlayEffect's test keeps the game quiet.
        audio.stopAllEffects();
    }
}

void SetMusVol(float volume) {
    volume = std::min(volume, 1.0f);
    musicVolume = volume;
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.setBackgroundMusicVolume(volume);
    if (isMuted(volume)) {
        audio.pauseBackgroundMusic();
    }
}

void ForgetVolumes() {
    sfxVolume = 1.0f;
    musicVolume = 1.0f;
}

float GetMusVol() {
    return musicVolume;
}

float GetSfxVol() {
    return sfxVolume;
}
