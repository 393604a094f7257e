/*
 * Resets the audio engine to the given output and fetches its instance while library messages are
 * muted, then records the startup step.
 */
#include "host/desktop/app/AudioStart.h"

#include "host/desktop/app/StartupTrace.h"
#include "host/desktop/app/Verbosity.h"

namespace desktop {

void openAudio(engine::AudioOutput output) {
    {
        LibraryChatterMuted muted;  // the audio back end's probing
        engine::AudioEngine::resetInstance(output);
        engine::AudioEngine::instance();
    }
    traceStep(output == engine::AudioOutput::Device ? "audio-device" : "audio");
}

}  // namespace desktop
