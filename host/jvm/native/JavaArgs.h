// A Java String[] of arguments as UTF-8 strings.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace jvm_host {

// Empty for null; stops at the first element that cannot be read. Leaves no
// local reference behind.
std::vector<std::string> readJavaArgs(JNIEnv* env, jobjectArray args);

}  // namespace jvm_host
