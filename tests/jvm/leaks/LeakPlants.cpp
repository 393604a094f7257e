// Planted leaks of JNI local references for LeakCheckTest.java, the proof that
// the leak detector (LeakProbe.cpp) sees them: natives that make references
// one of five ways, on a Java thread inside a native method or on a thread
// attached from native code, and a gate by which the test holds them still
// while it counts.
#include <jni.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// How a reference is made. Plain, Ensured and Unpopped keep it; -Xcheck:jni
// warns about Plain only (past a frame's capacity of 32), not about
// references made under a capacity asked for, nor in frames never popped.
enum class Mode : jint {
    Plain = 0,     // made and kept
    Deleted = 1,   // made, then DeleteLocalRef
    Framed = 2,    // made in a PushLocalFrame that is popped
    Ensured = 3,   // kept, after EnsureLocalCapacity for all of them
    Unpopped = 4,  // made in a PushLocalFrame that is never popped
};

JavaVM* javaVm = nullptr;

// The gate: the test and a planting thread take turns through numbered stages.
std::mutex gateMutex;
std::condition_variable gateMoved;
jint gateStage = 0;

void reach(jint stage) {
    {
        std::lock_guard lock(gateMutex);
        gateStage = stage;
    }
    gateMoved.notify_all();
}

void await(jint stage) {
    std::unique_lock lock(gateMutex);
    gateMoved.wait(lock, [stage] { return gateStage >= stage; });
}

// The attached thread of startAttached and what it planted.
jobject attachedThread = nullptr;  // global reference
std::atomic<jint> attachedPlanted{0};

// One reference made `mode`'s way, passed to the host method `callee` of
// `owner` first when there is one (an outward call, as the module makes).
// False with an exception pending when the VM refused.
bool plantOne(JNIEnv* env, Mode mode, jclass owner, jmethodID callee) {
    const bool framed = mode == Mode::Framed || mode == Mode::Unpopped;
    if (framed && env->PushLocalFrame(2) != JNI_OK) {
        return false;
    }
    jstring made = env->NewStringUTF("planted");
    if (made == nullptr) {
        return false;
    }
    if (callee != nullptr) {
        env->CallStaticVoidMethod(owner, callee, made);
        if (env->ExceptionCheck()) {
            return false;
        }
    }
    if (mode == Mode::Deleted) {
        env->DeleteLocalRef(made);
    } else if (mode == Mode::Framed) {
        env->PopLocalFrame(nullptr);
    }
    return true;
}

bool prepare(JNIEnv* env, Mode mode, jint count) {
    return mode != Mode::Ensured || env->EnsureLocalCapacity(count) == JNI_OK;
}

bool plant(JNIEnv* env, Mode mode, jint count, jclass owner, jmethodID callee) {
    for (jint i = 0; i < count; ++i) {
        if (!plantOne(env, mode, owner, callee)) {
            return false;
        }
    }
    return true;
}

// The body of startAttached's thread: attaches, idles at stage 1, plants
// half at stage 2 and idles at 3, plants the rest at 4 and idles at 5, and
// detaches at 6, reaching 7. Idle means in its own native code, with no Java
// frame: where an attached thread's outermost references can be counted.
void attachedBody(jint count, Mode mode, bool outward, jclass owner, std::string name) {
    JNIEnv* env = nullptr;
    JavaVMAttachArgs args{kJniVersion, name.data(), nullptr};
    if (javaVm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        reach(7);
        return;
    }
    jmethodID callee = nullptr;
    if (outward) {
        callee = env->GetStaticMethodID(owner, "hostCall", "(Ljava/lang/String;)V");
    }
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID current =
        threadClass == nullptr
            ? nullptr
            : env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jobject self = current == nullptr ? nullptr : env->CallStaticObjectMethod(threadClass, current);
    bool ok = !env->ExceptionCheck() && self != nullptr && (!outward || callee != nullptr);
    env->ExceptionClear();
    if (ok) {
        attachedThread = env->NewGlobalRef(self);
    }
    env->DeleteLocalRef(self);
    env->DeleteLocalRef(threadClass);
    reach(1);
    await(2);
    const jint half = count / 2;
    const auto paced = [&](jint times) {
        for (jint i = 0; i < times && ok; ++i) {
            ok = plantOne(env, mode, owner, callee);
            // Most of the time in native code, where the test can count it.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    };
    ok = ok && prepare(env, mode, count);
    paced(half);
    attachedPlanted = ok ? half : -1;
    reach(3);
    await(4);
    paced(count - half);
    attachedPlanted = ok ? count : -1;
    env->ExceptionClear();
    reach(5);
    await(6);
    env->DeleteGlobalRef(owner);
    javaVm->DetachCurrentThread();
    reach(7);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    javaVm = vm;
    return kJniVersion;
}

// LeakCheckTest.plantInFrame(count, mode, sample): sample.run() (a callback
// into Java), `count` references made `mode`'s way, sample.run() again.
// False when the VM refused a reference (an exception is then pending).
JNIEXPORT jboolean JNICALL Java_LeakCheckTest_plantInFrame(JNIEnv* env, jclass, jint count,
                                                           jint mode, jobject sample) {
    jclass type = env->GetObjectClass(sample);
    jmethodID run = env->GetMethodID(type, "run", "()V");
    if (run == nullptr) {
        return JNI_FALSE;
    }
    env->DeleteLocalRef(type);
    env->CallVoidMethod(sample, run);
    if (env->ExceptionCheck()) {
        return JNI_FALSE;
    }
    const auto how = static_cast<Mode>(mode);
    if (!prepare(env, how, count) || !plant(env, how, count, nullptr, nullptr)) {
        return JNI_FALSE;
    }
    env->CallVoidMethod(sample, run);
    return env->ExceptionCheck() ? JNI_FALSE : JNI_TRUE;
}

// LeakCheckTest.plantAndHold(count, mode): reaches stage 1 and waits for 2,
// plants, reaches 3 and waits for 4 in its own native code, then returns.
JNIEXPORT jboolean JNICALL Java_LeakCheckTest_plantAndHold(JNIEnv* env, jclass, jint count,
                                                           jint mode) {
    reach(1);
    await(2);
    const auto how = static_cast<Mode>(mode);
    const bool ok = prepare(env, how, count) && plant(env, how, count, nullptr, nullptr);
    reach(3);
    await(4);
    return ok ? JNI_TRUE : JNI_FALSE;
}

// LeakCheckTest.startAttached(count, mode, outward): a std::thread attached
// with AttachCurrentThread that runs attachedBody; its java.lang.Thread,
// once it idles at stage 1 (null when it could not attach).
JNIEXPORT jobject JNICALL Java_LeakCheckTest_startAttached(JNIEnv* env, jclass owner, jint count,
                                                           jint mode, jboolean outward) {
    jclass kept = static_cast<jclass>(env->NewGlobalRef(owner));
    if (kept == nullptr) {
        return nullptr;
    }
    reach(0);
    attachedThread = nullptr;
    attachedPlanted = 0;
    std::string name = "leak-plant-" + std::to_string(mode);
    std::thread(attachedBody, count, static_cast<Mode>(mode), outward == JNI_TRUE, kept,
                std::move(name))
        .detach();
    await(1);
    return attachedThread == nullptr ? nullptr : env->NewLocalRef(attachedThread);
}

// LeakCheckTest.attachedPlanted(): what the attached thread planted so far
// (read at a stage where it idles); -1 when the VM refused a reference.
JNIEXPORT jint JNICALL Java_LeakCheckTest_attachedPlanted(JNIEnv*, jclass) {
    return attachedPlanted.load();
}

// LeakCheckTest.forgetAttached(): drops the global reference to the attached
// thread's java.lang.Thread once it has ended.
JNIEXPORT void JNICALL Java_LeakCheckTest_forgetAttached(JNIEnv* env, jclass) {
    if (attachedThread != nullptr) {
        env->DeleteGlobalRef(attachedThread);
        attachedThread = nullptr;
    }
}

// LeakCheckTest.advance(stage) and awaitStage(stage): the test's side of the
// gate.
JNIEXPORT void JNICALL Java_LeakCheckTest_advance(JNIEnv*, jclass, jint stage) {
    reach(stage);
}

JNIEXPORT jint JNICALL Java_LeakCheckTest_stage(JNIEnv*, jclass) {
    std::lock_guard lock(gateMutex);
    return gateStage;
}

JNIEXPORT void JNICALL Java_LeakCheckTest_awaitStage(JNIEnv*, jclass, jint stage) {
    await(stage);
}

}  // extern "C"
