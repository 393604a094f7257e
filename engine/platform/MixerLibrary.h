// SDL_mixer's functions that the audio engine calls. The desktop looks them
// up in the library when sound first starts instead of linking it: the
// library and the decoders it brings along (FluidSynth with GLib, JACK,
// libsndfile, libmodplug, ...) take about 8 ms to load, which a linked
// library costs every start before main runs, a window's first frame
// included. The browser build links SDL_mixer and takes its functions as
// they are.
#pragma once

#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_QuerySpec) querySpec;
    decltype(&Mix_LoadWAV_RW) loadWavRw;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannelTimed) playChannelTimed;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Pause) pause;
    decltype(&Mix_Resume) resume;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_SetPanning) setPanning;
    decltype(&Mix_VolumeMusic) volumeMusic;
    decltype(&Mix_PauseMusic) pauseMusic;
    decltype(&Mix_ResumeMusic) resumeMusic;
};

// Loaded on the first call and kept; null when the library or one of its
// functions is missing, and then mixerLibraryError() says which.
const MixerLibrary* mixerLibrary();
const char* mixerLibraryError();

}  // namespace engine
