// Loading and unloading of libpexiro.so by a Java VM: the game's application
// class is registered with the bridge, whose loading then creates it.
#include <jni.h>

#include "bridge/jni/JniModule.h"
#include "screens/AppDelegate.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    RegisterAppDelegate();
    return bridge::jni::onLoad(vm);
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    bridge::jni::onUnload(vm);
}

}  // extern "C"
