// What a throwable left pending by a call into the VM says, for the report
// of a host method that threw.
#pragma once

#include <jni.h>

#include <string>

namespace bridge::jni {

// Clears the pending throwable and answers its toString() ("its class: its
// message"), or its class name alone when toString() throws in turn (an
// OutOfMemoryError may); empty when none was pending. Leaves no local
// reference and no exception behind.
std::string takePendingThrowable(JNIEnv* env);

}  // namespace bridge::jni
