// The module's side of loading under the platform's native interface: the
// process's JNI host, set up when the VM loads the library.
#pragma once

#include <jni.h>

#include "bridge/jni/JniHost.h"

namespace bridge::jni {

// The host for the class path of the build settings.
JniHost& moduleHost();

// What JNI_OnLoad does: keeps the VM, resolves the host class, makes the JNI
// host the bridge's host and runs the entry that creates the application
// object. Returns the interface version the module needs, or JNI_ERR.
jint onLoad(JavaVM* vm);
// What JNI_OnUnload does: no host any more, the host class released.
void onUnload(JavaVM* vm);

}  // namespace bridge::jni
