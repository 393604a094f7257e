// The activity's lifecycle as a Java host reports it: each native posts the
// application event SDL's own phone activity would post, so the game's loop
// has one path for the lifecycle on every platform (host/module/GameInput.h).
// SDL's event queue takes events from any thread; the run's own thread sets
// the queue up and, at the run's end, drops what is left in it. A post holds
// the run from ending meanwhile; with no run going there is nothing to tell:
// the next run starts in the foreground.
#include <SDL.h>
#include <jni.h>
#include <pexiro_jni/JniMethodNames.h>

#include <initializer_list>

#include "bridge/GameThreadGate.h"

namespace {

void postToRun(std::initializer_list<SDL_EventType> kinds) {
    bridge::runWhileGameRuns([kinds] {
        if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
            return;
        }
        for (const SDL_EventType kind : kinds) {
            SDL_Event event{};
            event.type = kind;
            SDL_PushEvent(&event);
        }
    });
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL PEXIRO_JNI_NAME(nativePause)(JNIEnv*, jobject) {
    postToRun({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND});
}

JNIEXPORT void JNICALL PEXIRO_JNI_NAME(nativeResume)(JNIEnv*, jobject) {
    postToRun({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND});
}

JNIEXPORT void JNICALL PEXIRO_JNI_NAME(nativeLowMemory)(JNIEnv*, jobject) {
    postToRun({SDL_APP_LOWMEMORY});
}

JNIEXPORT void JNICALL PEXIRO_JNI_NAME(nativeQuit)(JNIEnv*, jobject) {
    postToRun({SDL_APP_TERMINATING});
}

}  // extern "C"
