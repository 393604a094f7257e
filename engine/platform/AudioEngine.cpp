#include "engine/platform/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>    // std::lround, std::isnan for mixer volumes
#include <cstring>  // std::memcpy into the resampled chunk
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Diagnostics.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MixerLibrary.h"
#include "engine/platform/PitchShift.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;

struct InstanceSlot {
    std::unique_ptr<AudioEngine> engine;
    AudioOutput output = AudioOutput::Device;
};

InstanceSlot& slot() {
    static InstanceSlot s;
    return s;
}

// Clamps to lo..hi; a value that is not a number becomes `fallback`.
float bounded(float value, float lo, float hi, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, lo, hi);
}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// SDL reads the driver from a hint that the environment overrides, so a
// forced driver needs the override priority, reset afterwards.
bool openAudioOn(const MixerLibrary& mixer, const char* driver) {
    if (driver != nullptr) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                    mixer.openAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) == 0;
    if (driver != nullptr) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!ok && SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return ok;
}

}  // namespace

void AudioEngine::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    mixerLibrary()->freeChunk(chunk);  // a chunk exists only with the library
}

AudioEngine& AudioEngine::instance() {
    InstanceSlot& s = slot();
    if (!s.engine) {
        s.engine = std::make_unique<AudioEngine>(s.output);
    }
    return *s.engine;
}

void AudioEngine::resetInstance(AudioOutput output) {
    slot().engine.reset();
    slot().output = output;
}

AudioEngine::AudioEngine(AudioOutput output) {
    startMixer(output);
}

void AudioEngine::openDevice() {
    if (hasDevice_) {
        return;
    }
    closeMixer();
    startMixer(AudioOutput::Device);
}

void AudioEngine::startMixer(AudioOutput output) {
    mixerOpen_ = openMixer(output);
    if (mixerOpen_) {
        mixer_->allocateChannels(kChannelCount);
        int frequency = 0;
        Uint16 format = 0;
        mixer_->querySpec(&frequency, &format, &mixerChannels_);
        if (format != AUDIO_S16SYS) {
            mixerChannels_ = 0;  // resampling needs 16-bit samples
        }
    }
}

AudioEngine::~AudioEngine() {
    closeMixer();
}

bool AudioEngine::openMixer(AudioOutput output) {
    if (output == AudioOutput::Pending) {
        return false;
    }
    mixer_ = mixerLibrary();
    if (mixer_ == nullptr) {
        warn("audio", std::string("no mixer library (") + mixerLibraryError() +
                          "); effects are checked but not decoded");
        return false;
    }
    mixer_->init(MIX_INIT_MP3);
    if (output == AudioOutput::Device && openAudioOn(*mixer_, nullptr)) {
        const char* driver = SDL_GetCurrentAudioDriver();
        hasDevice_ = driver != nullptr && std::strcmp(driver, "dummy") != 0;
        return true;
    }
    if (openAudioOn(*mixer_, "dummy")) {
        return true;
    }
    warn("audio",
         std::string("no mixer (") + SDL_GetError() + "); effects are checked but not decoded");
    return false;
}

void AudioEngine::closeMixer() {
    if (mixerOpen_) {
        mixer_->haltChannel(-1);
    }
    for (Channel& channel : channels_) {
        channel.pitched.reset();
    }
    effects_.clear();
    if (mixerOpen_) {
        mixer_->closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerOpen_ = false;
        hasDevice_ = false;
    }
    if (mixer_ != nullptr) {
        mixer_->quit();
    }
}

AudioEngine::Effect& AudioEngine::effect(const std::string& name) {
    const auto found = effects_.find(name);
    if (found != effects_.end()) {
        return found->second;
    }
    Effect& loaded = effects_[name];
    const std::optional<std::vector<unsigned char>> bytes = FileUtils::instance().readBytes(name);
    if (!bytes) {
        // A preload of a file the game does not ship is harmless and quiet;
        // playing it is reported.
        loaded.missing = true;
        return loaded;
    }
    if (!mixerOpen_) {
        loaded.loadable = true;
        return loaded;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    loaded.chunk.reset(source != nullptr ? mixer_->loadWavRw(source, 1) : nullptr);
    loaded.loadable = loaded.chunk != nullptr;
    if (!loaded.loadable) {
        warn("audio", name + " cannot be decoded: " + SDL_GetError());
        loaded.reported = true;
    }
    return loaded;
}

void AudioEngine::reportMissing(const std::string& name, Effect& sound) {
    if (sound.missing && !sound.reported) {
        warn("audio", name + " not found");
        sound.reported = true;
    }
}

bool AudioEngine::preloadEffect(const std::string& name) {
    return effect(name).loadable;
}

int AudioEngine::freeChannel() const {
    for (int c = 0; c < kChannelCount; ++c) {
        if (mixer_->playing(c) == 0) {
            return c;
        }
    }
    return -1;
}

AudioEngine::ChunkPtr AudioEngine::pitchedCopy(const Mix_Chunk& chunk, float pitch) const {
    if (mixerChannels_ <= 0) {
        return nullptr;
    }
    std::vector<std::int16_t> samples(chunk.alen / sizeof(std::int16_t));
    if (samples.empty()) {
        return nullptr;
    }
    std::memcpy(samples.data(), chunk.abuf, samples.size() * sizeof(std::int16_t));
    const std::vector<std::int16_t> shifted = resampledForPitch(samples, mixerChannels_, pitch);
    const std::size_t bytes = shifted.size() * sizeof(std::int16_t);
    if (bytes == 0) {
        return nullptr;
    }
    // Mix_FreeChunk releases both with SDL_free when `allocated` is set.
    auto* copy = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes));
    if (copy == nullptr || buffer == nullptr) {
        SDL_free(copy);
        SDL_free(buffer);
        return nullptr;
    }
    std::memcpy(buffer, shifted.data(), bytes);
    copy->allocated = 1;
    copy->abuf = buffer;
    copy->alen = static_cast<Uint32>(bytes);
    copy->volume = chunk.volume;
    return ChunkPtr(copy);
}

std::uint32_t AudioEngine::playEffect(const std::string& name, float pitch, float pan, float gain) {
    Effect& sound = effect(name);
    if (!sound.loadable) {
        reportMissing(name, sound);
        remember(name, kNoEffect);
        return kNoEffect;
    }
    if (mixerOpen_) {
        const int c = freeChannel();
        if (c < 0) {
            remember(name, kNoEffect);
            return kNoEffect;
        }
        Channel& channel = channels_[static_cast<std::size_t>(c)];
        channel.pitched = pitch == 1.f ? nullptr : pitchedCopy(*sound.chunk, pitch);
        channel.gain = bounded(gain, 0.f, 1.f, 1.f);
        applyVolume(c);
        const float p = bounded(pan, -1.f, 1.f, 0.f);
        mixer_->setPanning(c, static_cast<Uint8>(std::lround(std::min(1.f, 1.f - p) * 255.f)),
                           static_cast<Uint8>(std::lround(std::min(1.f, 1.f + p) * 255.f)));
        Mix_Chunk* played = channel.pitched ? channel.pitched.get() : sound.chunk.get();
        if (mixer_->playChannelTimed(c, played, 0, -1) < 0) {
            remember(name, kNoEffect);
            return kNoEffect;
        }
    }
    const std::uint32_t id = nextId_;
    nextId_ = nextId_ + 1 == kNoEffect ? 1 : nextId_ + 1;
    remember(name, id);
    return id;
}

void AudioEngine::stopAllEffects() {
    if (mixerOpen_) {
        mixer_->haltChannel(-1);
    }
}

bool AudioEngine::effectsPlaying() const {
    return mixerOpen_ && mixer_->playing(-1) > 0;
}

void AudioEngine::pauseAllEffects() {
    if (mixerOpen_) {
        mixer_->pause(-1);
    }
}

void AudioEngine::resumeAllEffects() {
    if (mixerOpen_) {
        mixer_->resume(-1);
    }
}

void AudioEngine::applyVolume(int channel) const {
    const float gain = channels_[static_cast<std::size_t>(channel)].gain;
    mixer_->volume(channel, mixerVolume(gain * effectsVolume_));
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = bounded(volume, 0.f, 1.f, effectsVolume_);
    if (mixerOpen_) {
        for (int c = 0; c < kChannelCount; ++c) {
            applyVolume(c);
        }
    }
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = bounded(volume, 0.f, 1.f, musicVolume_);
    if (mixerOpen_) {
        mixer_->volumeMusic(mixerVolume(musicVolume_));
    }
}

void AudioEngine::pauseBackgroundMusic() {
    musicPaused_ = true;
    if (mixerOpen_) {
        mixer_->pauseMusic();
    }
}

void AudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
    if (mixerOpen_) {
        mixer_->resumeMusic();
    }
}

void AudioEngine::remember(const std::string& name, std::uint32_t id) {
    if (record_.size() == kRecordLength) {
        record_.pop_front();
    }
    record_.push_back({name, id});
}

}  // namespace engine
