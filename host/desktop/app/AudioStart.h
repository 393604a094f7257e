// Opening the game's audio output. Probing the audio device can take a tenth
// of a second (more on a machine without a sound server), so a window's run
// starts on the silent output and opens the device after its first frame;
// the game's calls before then reach the silent output.
#pragma once

#include "engine/platform/AudioEngine.h"

namespace desktop {

// Opens engine::AudioEngine's output anew on `output`, with the libraries'
// probing muted.
void openAudio(engine::AudioOutput output);

}  // namespace desktop
