// The bridge's JNI host finding its host class when the VM loads the library
// (as libpexiro.so's JNI_OnLoad does, bridge/jni/JniModule.cpp), for a class
// path that needs modified UTF-8 ("org/pexiro_test/Prüfung$Host𝒜": a
// supplementary character is two surrogates of three bytes each there).
//
// JNI_OnLoad resolves the class through the class loader of the class that
// loads the library, then starts a native thread that calls a host method;
// the thread's call waits for the class's initialisation (which is loading
// this library) and reaches the host before the host class ever called a
// native method.
#include <jni.h>
#include <pexiro_jni/JniMethodNames.h>

#include <array>
#include <atomic>
#include <thread>

#include "bridge/HostInterface.h"
#include "bridge/jni/JniHost.h"

namespace {

// In UTF-8 (the host converts it for the VM).
constexpr const char* kProbePath =
    "org/pexiro_test/Pr\xC3\xBC"
    "fung$Host\xF0\x9D\x92\x9C";

bridge::jni::JniHost& loadHost() {
    static bridge::jni::JniHost host(kProbePath);
    return host;
}

std::atomic<int> foundAtLoad{-1};
std::atomic<int> nativeThreadCalled{-1};

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    loadHost().attach(vm, env);
    foundAtLoad = loadHost().hostClass() != nullptr ? 1 : 0;
    std::thread([] {
        bridge::jni::JniHost& host = loadHost();
        const auto method =
            host.findStaticMethod(kProbePath, "onLoadCall", "(Ljava/lang/String;)V");
        const std::array<bridge::HostArg, 1> args{
            std::string("from a native thread at load: \xC3\xA7 \xF0\x9D\x92\x9C")};
        nativeThreadCalled = method && host.callStaticVoidMethod(*method, args) ? 1 : 0;
    }).detach();
    return JNI_VERSION_1_6;
}

// 1 when JNI_OnLoad resolved the host class by its name, else 0.
JNIEXPORT jint JNICALL PEXIRO_JNI_NAME(probeFoundAtLoad)(JNIEnv*, jclass) {
    return foundAtLoad;
}

// 1 when the native thread's host call went through, 0 when it failed, -1
// while the thread has not finished it.
JNIEXPORT jint JNICALL PEXIRO_JNI_NAME(probeLoadThreadCalled)(JNIEnv*, jclass) {
    return nativeThreadCalled;
}

}  // extern "C"
