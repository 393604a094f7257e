#include "engine/platform/MixerLibrary.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__

std::optional<MixerLibrary> load() {
    return MixerLibrary{
        Mix_Init,        Mix_Quit,       Mix_OpenAudio,  Mix_CloseAudio,       Mix_AllocateChannels,
        Mix_QuerySpec,   Mix_LoadWAV_RW, Mix_FreeChunk,  Mix_PlayChannelTimed, Mix_HaltChannel,
        Mix_Pause,       Mix_Resume,     Mix_Playing,    Mix_Volume,           Mix_SetPanning,
        Mix_VolumeMusic, Mix_PauseMusic, Mix_ResumeMusic};
}

#else

// The run-time name of the library that the development package links.
#ifdef __ANDROID__
constexpr const char* kLibraryName = "libSDL2_mixer.so";  // an NDK build's name, no version
#else
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";
#endif

template <typename Function>
bool lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

std::optional<MixerLibrary> load() {
    void* library = SDL_LoadObject(kLibraryName);  // kept until the process ends
    if (library == nullptr) {
        return std::nullopt;
    }
    MixerLibrary mixer{};
    const bool complete =
        lookUp(library, "Mix_Init", mixer.init) && lookUp(library, "Mix_Quit", mixer.quit) &&
        lookUp(library, "Mix_OpenAudio", mixer.openAudio) &&
        lookUp(library, "Mix_CloseAudio", mixer.closeAudio) &&
        lookUp(library, "Mix_AllocateChannels", mixer.allocateChannels) &&
        lookUp(library, "Mix_QuerySpec", mixer.querySpec) &&
        lookUp(library, "Mix_LoadWAV_RW", mixer.loadWavRw) &&
        lookUp(library, "Mix_FreeChunk", mixer.freeChunk) &&
        lookUp(library, "Mix_PlayChannelTimed", mixer.playChannelTimed) &&
        lookUp(library, "Mix_HaltChannel", mixer.haltChannel) &&
        lookUp(library, "Mix_Pause", mixer.pause) && lookUp(library, "Mix_Resume", mixer.resume) &&
        lookUp(library, "Mix_Playing", mixer.playing) &&
        lookUp(library, "Mix_Volume", mixer.volume) &&
        lookUp(library, "Mix_SetPanning", mixer.setPanning) &&
        lookUp(library, "Mix_VolumeMusic", mixer.volumeMusic) &&
        lookUp(library, "Mix_PauseMusic", mixer.pauseMusic) &&
        lookUp(library, "Mix_ResumeMusic", mixer.resumeMusic);
    if (!complete) {
        return std::nullopt;  // SDL_GetError names the missing function
    }
    return mixer;
}

#endif

struct Loaded {
    std::optional<MixerLibrary> functions;
    std::string error;  // why not, when not
};

const Loaded& loaded() {
    static const Loaded once = [] {
        Loaded result{load(), {}};
        if (!result.functions) {
            result.error = SDL_GetError();
        }
        return result;
    }();
    return once;
}

}  // namespace

const MixerLibrary* mixerLibrary() {
    const Loaded& library = loaded();
    return library.functions ? &*library.functions : nullptr;
}

const char* mixerLibraryError() {
    return loaded().error.c_str();
}

}  // namespace engine
