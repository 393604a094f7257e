// A test's back key, finger and lost GL context on the game's window: SDL
// events pushed into SDL's queue, which the module shares with this library
// (one libSDL2 in the process), as a phone's SDL activity pushes them.
#include <SDL.h>
#include <jni.h>

extern "C" {

// The back key (Escape) pressed (`down`) or released. False when the queue
// refused the event.
JNIEXPORT jboolean JNICALL Java_org_pexiro_1test_SdlInput_backKey(JNIEnv*, jclass, jboolean down) {
    SDL_Event event{};
    event.type = down == JNI_TRUE ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down == JNI_TRUE ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    return SDL_PushEvent(&event) == 1 ? JNI_TRUE : JNI_FALSE;
}

// The finger touches (`down`) or lifts at (x, y), fractions of the window
// from its top-left corner. False when the queue refused the event.
JNIEXPORT jboolean JNICALL Java_org_pexiro_1test_SdlInput_finger(JNIEnv*, jclass, jboolean down,
                                                                 jfloat x, jfloat y) {
    SDL_Event event{};
    event.type = down == JNI_TRUE ? SDL_FINGERDOWN : SDL_FINGERUP;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 1;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = 1.0f;
    return SDL_PushEvent(&event) == 1 ? JNI_TRUE : JNI_FALSE;
}

// What SDL's activity posts when a phone resumes without its GL context.
// False when the queue refused the event.
JNIEXPORT jboolean JNICALL Java_org_pexiro_1test_SdlInput_deviceReset(JNIEnv*, jclass) {
    SDL_Event event{};
    event.type = SDL_RENDER_DEVICE_RESET;
    return SDL_PushEvent(&event) == 1 ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
