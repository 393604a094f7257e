// Opening the game's audio output. Probing the audio device can take a tenth
// of a second (more on a machine without a sound server), and loading
// SDL2_mixer with its decoders 8 ms, so a window's run opens nothing until its
// first frame is shown and then opens the device; the game's calls before
// then are checked and counted but make no sound (engine::AudioOutput::Pending).
#pragma once

#include "engine/platform/AudioEngine.h"

namespace desktop {

// Opens engine::AudioEngine's output anew on `output`, with the libraries'
// probing muted.
void openAudio(engine::AudioOutput output);

}  // namespace desktop
