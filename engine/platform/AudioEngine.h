// Sound effects and background-music controls on SDL2_mixer.
//
// Effects are decoded whole on first use (or by preloadEffect) from bytes
// that FileUtils resolves, so loose files and archive entries both work.
// Without an audio device (headless, SDL_AUDIODRIVER=dummy, no sound server)
// the mixer runs on SDL's silent "dummy" driver: files are still decoded and
// played, and ids handed out, only nothing is heard. A file that cannot be
// loaded plays nothing and is reported once on stderr. SDL2_mixer itself is
// loaded when an output first opens (MixerLibrary.h); until then, and
// without the library, effects are checked and counted but not decoded.
//
// The engine also keeps a short record of the effects it was asked to play,
// for tests and for the desktop host's view of recent sounds.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

enum class AudioOutput {
    Device,   // the default audio device, falling back to silence
    Silent,   // never open a real device
    Pending,  // nothing opened or loaded yet: effects are checked but not decoded
};

class AudioEngine {
  public:
    static constexpr std::uint32_t kNoEffect = 0xFFFFFFFF;
    static constexpr std::size_t kRecordLength = 32;
    static constexpr int kChannelCount = 32;

    struct PlayRequest {
        std::string name;
        std::uint32_t id = kNoEffect;  // kNoEffect: nothing was played
    };

    static AudioEngine& instance();
    // Drops the instance; the next instance() opens `output` (default Device).
    static void resetInstance(AudioOutput output = AudioOutput::Device);

    explicit AudioEngine(AudioOutput output);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // True when sound reaches a real device, false when it goes nowhere.
    bool hasDevice() const { return hasDevice_; }
    // Moves an engine without a device to the audio device (falling back to
    // silence again), keeping volumes and the record; effects are decoded
    // anew on their next play. For a host that may open the device only
    // later: a browser lets a page make sound after its first tap or click.
    void openDevice();

    // Decodes the file now so that the first play does not wait; returns
    // whether it can be played.
    bool preloadEffect(const std::string& name);

    // Plays the effect once. pitch 1 is the recording's own (0.5..2, by
    // resampling), pan -1 left .. 1 right, gain 0..1 on top of the effects
    // volume. Returns an id, or kNoEffect when the file cannot be loaded or
    // every channel is busy.
    std::uint32_t playEffect(const std::string& name, float pitch = 1.f, float pan = 0.f,
                             float gain = 1.f);
    void stopAllEffects();
    // Whether an effect is under way on the output, paused ones included; a
    // host may let its output sleep while none is.
    bool effectsPlaying() const;
    void pauseAllEffects();
    void resumeAllEffects();

    // Volumes are clamped to 0..1.
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return musicVolume_; }
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool backgroundMusicPaused() const { return musicPaused_; }

    // The last kRecordLength play requests, oldest first.
    const std::deque<PlayRequest>& recentPlayRequests() const { return record_; }

  private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    struct Effect {
        bool loadable = false;
        bool missing = false;   // no such file; told once, when first played
        bool reported = false;  // the problem was printed already
        ChunkPtr chunk;         // null when loadable without a mixer
    };

    struct Channel {
        float gain = 1.f;
        ChunkPtr pitched;  // a resampled copy this channel plays, if any
    };

    void startMixer(AudioOutput output);
    bool openMixer(AudioOutput output);
    void closeMixer();
    Effect& effect(const std::string& name);
    // Prints why `name` cannot play, once per name.
    void reportMissing(const std::string& name, Effect& sound);
    int freeChannel() const;
    ChunkPtr pitchedCopy(const Mix_Chunk& chunk, float pitch) const;
    void applyVolume(int channel) const;
    void remember(const std::string& name, std::uint32_t id);

    const MixerLibrary* mixer_ = nullptr;  // once an output asked for the library
    bool mixerOpen_ = false;
    bool hasDevice_ = false;
    int mixerChannels_ = 2;  // interleaved samples per frame of the mixer's format
    float effectsVolume_ = 1.f;
    float musicVolume_ = 1.f;
    bool musicPaused_ = false;
    std::uint32_t nextId_ = 1;
    std::map<std::string, Effect> effects_;
    std::array<Channel, kChannelCount> channels_;
    std::deque<PlayRequest> record_;
};

}  // namespace engine
