// A test's finger on the game's window: SDL finger events pushed into SDL's
// queue, which the module shares with this library (one libSDL2 in the
// process), as a phone's SDL activity pushes its touches.
#include <SDL.h>
#include <jni.h>

extern "C" {

// `down` true: the finger touches at (x, y), fractions of the window from its
// top-left corner; false: it lifts there. False when the queue refused it.
JNIEXPORT jboolean JNICALL Java_org_pexiro_1test_TouchInput_finger(JNIEnv*, jclass, jboolean down,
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

}  // extern "C"
