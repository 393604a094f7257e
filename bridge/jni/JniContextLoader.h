// A thread the module attaches to the VM starts with no context class
// loader; host code that loads classes or resources through it (service
// loaders, many SDKs) would fail there. It gets the host class's loader.
#pragma once

#include <jni.h>

namespace bridge::jni {

// Makes the class loader of `hostClass` the calling thread's context class
// loader. False when the VM refused (nothing is left pending).
bool giveContextClassLoader(JNIEnv* env, jclass hostClass);

}  // namespace bridge::jni
