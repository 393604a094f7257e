// A small library for proving the bridge's JNI side inside a Java VM: the
// bridge with its native methods exported for a probe class whose path needs
// every mangling rule, and a few natives that reach into the bridge.
#include <jni.h>
#include <pexiro_jni/JniMethodNames.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "bridge/HostCall.h"
#include "bridge/ObjCalls.h"
#include "bridge/jni/JniModule.h"
#include "bridge/jni/JniStrings.h"

namespace {

// What probeCallHostInt answers when the call has no answer.
constexpr jint kNoAnswer = -999;

// A thread the VM does not know, held after its polls (probePollOnHeldNativeThread).
struct HeldThread {
    std::mutex mutex;
    std::condition_variable changed;
    bool polled = false;
    bool released = false;
    int answer = 0;
    std::thread thread;
};

HeldThread& heldThread() {
    static HeldThread held;
    return held;
}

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

// ADS_GetRewardStatus `times` times on a thread the VM does not know (the
// bridge attaches it, named "pexiro-native"), which then waits, attached and in
// its own native code, until probeReleaseNativeThread: what its calls left
// behind can be counted meanwhile. The last answer, once the polls are done.
JNIEXPORT jint JNICALL PEXIRO_JNI_NAME(probePollOnHeldNativeThread)(JNIEnv*, jclass, jint times) {
    HeldThread& held = heldThread();
    held.polled = false;
    held.released = false;
    held.thread = std::thread([&held, times] {
        int answer = 0;
        for (jint i = 0; i < times; ++i) {
            answer = ObjCalls::ADS_GetRewardStatus();
        }
        std::unique_lock lock(held.mutex);
        held.answer = answer;
        held.polled = true;
        held.changed.notify_all();
        held.changed.wait(lock, [&held] { return held.released; });
    });
    std::unique_lock lock(held.mutex);
    held.changed.wait(lock, [&held] { return held.polled; });
    return held.answer;
}

// Lets the held thread end (it detaches as it does) and waits for it.
JNIEXPORT void JNICALL PEXIRO_JNI_NAME(probeReleaseNativeThread)(JNIEnv*, jclass) {
    HeldThread& held = heldThread();
    {
        std::lock_guard lock(held.mutex);
        held.released = true;
        held.changed.notify_all();
    }
    if (held.thread.joinable()) {
        held.thread.join();
    }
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
