// Strings across the platform's native interface, converted exactly between
// UTF-8 and the managed strings' UTF-16 (the interface's own "UTF" calls use
// a modified UTF-8 that differs for NUL and supplementary characters).
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace bridge::jni {

// The text of `text` as UTF-8; empty for null. Creates no local reference.
std::string readJavaString(JNIEnv* env, jstring text);
// A new managed string (a local reference) of `utf8`; null, with no
// exception left pending, when the VM cannot make it.
jstring newJavaString(JNIEnv* env, std::string_view utf8);

// `utf8` in the interface's modified UTF-8, which every name handed to the VM
// (class paths, method names, descriptors) must be in: NUL as two bytes, a
// supplementary character as its two surrogates of three bytes each.
std::string toModifiedUtf8(std::string_view utf8);

// Clears a pending exception; true when there was one.
bool clearException(JNIEnv* env);

}  // namespace bridge::jni
