// A small library for proving the bridge's JNI side inside a Java VM: the
// bridge with its native methods exported for a probe class whose path needs
// every mangling rule, and a few natives that reach into the bridge.
#include <jni.h>
#include <pexiro_jni/JniMethodNames.h>

#include <thread>

#include "bridge/HostCall.h"
#include "bridge/ObjCalls.h"
#include "bridge/jni/JniModule.h"
#include "bridge/jni/JniStrings.h"

namespace {

// What probeCallHostInt answers when the call has no answer.
constexpr jint kNoAnswer = -999;

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return bridge::jni::onLoad(vm);
}

// The package name the bridge keeps.
JNIEXPORT jstring JNICALL PEXIRO_JNI_NAME(probePackageName)(JNIEnv* env, jclass) {
    return bridge::jni::newJavaString(env, ObjCalls::GetPackageName());
}

// ADS_GetRewardStatus `times` times in one native call; the last answer.
JNIEXPORT jint JNICALL PEXIRO_JNI_NAME(probePollRewardStatus)(JNIEnv*, jclass, jint times) {
    int answer = 0;
    for (jint i = 0; i < times; ++i) {
        answer = ObjCalls::ADS_GetRewardStatus();
    }
    return answer;
}

// The reward status and an achievement report from a thread the VM does not
// know; the thread ends before this returns.
JNIEXPORT jint JNICALL PEXIRO_JNI_NAME(probeCallsFromNativeThread)(JNIEnv*, jclass) {
    int answer = 0;
    std::thread thread([&answer] {
        answer = ObjCalls::ADS_GetRewardStatus();
        ObjCalls::ReportAchievement(40, "\xC3\xA7-id");
    });
    thread.join();
    return answer;
}

// An integer host method by name and descriptor; kNoAnswer when the look-up
// or the call fails.
JNIEXPORT jint JNICALL PEXIRO_JNI_NAME(probeCallHostInt)(JNIEnv* env, jclass, jstring name,
                                                         jstring signature) {
    const std::string methodName = bridge::jni::readJavaString(env, name);
    const std::string descriptor = bridge::jni::readJavaString(env, signature);
    return bridge::callHostInt(methodName, descriptor).value_or(kNoAnswer);
}

}  // extern "C"
