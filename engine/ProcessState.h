// Every process-wide object of the engine layer, and the one function that
// forgets them all, so that the next run in this process starts as a new
// process would:
//
//   core      the director (with its scene, clock and schedules)
//   platform  the view, the audio engine, the settings store, the file
//             utilities (closing the resource archive and its read-ahead
//             worker), the language override, the request to end
//   render    the render caches (pictures, sprite frames, fonts)
//
// A singleton added to the engine joins this list.
#pragma once

namespace engine {

// The director goes first, so the running scene leaves while everything it
// may use is still up; the audio engine is left on the silent output.
void forgetProcessState();

}  // namespace engine
