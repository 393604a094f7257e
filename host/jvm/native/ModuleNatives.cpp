// The natives that set up and run the game's loop in libpexiro.so, as SDL's
// phone activity would start its main: nativeSetUp takes the module's
// arguments (host/module/ModuleOptions.h) before or after the activity's
// onCreate; nativeRunMain then plays the game on the calling thread until the
// run ends. One run at a time, any number in a process.
#include <jni.h>
#include <pexiro_jni/JniMethodNames.h>

#include "bridge/jni/JniModule.h"
#include "host/jvm/native/JavaArgs.h"
#include "host/module/ModuleRun.h"

extern "C" {

JNIEXPORT jint JNICALL PEXIRO_JNI_NAME(nativeSetUp)(JNIEnv* env, jobject caller,
                                                    jobjectArray args) {
    bridge::jni::moduleHost().adoptHostClass(env, caller);
    return module_loop::setUpModuleRun(jvm_host::readJavaArgs(env, args));
}

JNIEXPORT jint JNICALL PEXIRO_JNI_NAME(nativeRunMain)(JNIEnv* env, jobject caller) {
    bridge::jni::moduleHost().adoptHostClass(env, caller);
    return module_loop::playModuleRun();
}

}  // extern "C"
