// The leak detector of the JVM tests: counts the JNI local references a Java
// thread holds, through JVMTI, for the Java class
// org.pexiro_test.leaks.LeakCheck (tests/jvm/leaks/java/.../LeakCheck.java,
// which says how a test uses it).
//
// How it counts. FollowReferences from the heap roots reports every JNI local
// reference as a root of kind JVMTI_HEAP_REFERENCE_JNI_LOCAL, with the tag of
// the java.lang.Thread that holds it, the depth of the frame and the method.
// The thread asked about is tagged for the walk; the callback never asks to
// visit objects, so only the roots are walked. HotSpot (JDK 17) reports more
// than JNI locals under that kind, and misses some:
//   - a compiled Java frame's embedded oops come as JNI_LOCAL with that
//     frame's (non-native) method: only references of native methods' frames,
//     and of the frameless outermost level of an attached thread (method
//     null), are counted;
//   - the references of a native frame that has called into Java are found
//     through the entry frame of that call, reached from the native method's
//     frame below it; a thread attached from native code has no such frame
//     under its outermost level, whose references therefore show only while
//     it is not inside a call into Java: localRefsOutsideJava suspends the
//     thread and counts only when it is in native code with no Java frame
//     (no Java frame alone is not enough: see there);
//   - the thread's current handle block is reported only when its top frame
//     is a native method's: frames a native pushed and never popped, which
//     outlive its return, show while the thread is in a native method (e.g.
//     parked), not while it runs Java code;
//   - the calling thread's own count holds nothing of this library's: its
//     natives keep no local reference during the walk (their arguments live
//     in the frame, not in the handle block), so a thread can count itself,
//     from a callback too.
//
// Loading. The capability can_tag_objects is added from JNI_OnLoad in the
// live phase (HotSpot offers it then), so System.load of this library is
// enough; Agent_OnLoad does the same for -agentpath:, for a VM that offers
// it only at start. can_suspend (for localRefsOutsideJava) likewise.
#include <jni.h>
#include <jvmti.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// The tag the thread asked about carries during one walk.
constexpr jlong kTargetTag = 0x5045'5849'524f'4c52;  // "PEXIROLR"

// What localRefsOutsideJava0 answers when the thread was not caught in its
// own native code with no Java frame: the Java side tries again.
constexpr jint kInJava = -2;

struct Probe {
    std::mutex mutex;  // one walk at a time: the target tag is shared
    jvmtiEnv* jvmti = nullptr;
    bool canSuspend = false;
    std::string problem;  // why jvmti is null
    const char* loadedAs = "none";
};

Probe& probe() {
    static Probe instance;
    return instance;
}

std::string jvmtiErrorText(jvmtiEnv* jvmti, jvmtiError error) {
    std::string text = "JVMTI error " + std::to_string(static_cast<int>(error));
    char* name = nullptr;
    if (jvmti != nullptr && jvmti->GetErrorName(error, &name) == JVMTI_ERROR_NONE &&
        name != nullptr) {
        text += std::string(" (") + name + ")";
        jvmti->Deallocate(reinterpret_cast<unsigned char*>(name));
    }
    return text;
}

// Takes an environment with the capabilities; keeps the first that works.
jint setUp(JavaVM* vm, const char* how) {
    Probe& p = probe();
    std::lock_guard lock(p.mutex);
    if (p.jvmti != nullptr) {
        return JNI_OK;
    }
    jvmtiEnv* jvmti = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK ||
        jvmti == nullptr) {
        p.problem = std::string("no JVMTI environment from ") + how;
        return JNI_ERR;
    }
    jvmtiCapabilities wanted{};
    wanted.can_tag_objects = 1;
    jvmtiError error = jvmti->AddCapabilities(&wanted);
    if (error != JVMTI_ERROR_NONE) {
        p.problem = std::string("can_tag_objects could not be added from ") + how + ": " +
                    jvmtiErrorText(jvmti, error) +
                    "; start the VM with -agentpath:<path of libpexiro_leak_probe.so>";
        jvmti->DisposeEnvironment();
        return JNI_ERR;
    }
    jvmtiCapabilities suspend{};
    suspend.can_suspend = 1;
    p.canSuspend = jvmti->AddCapabilities(&suspend) == JVMTI_ERROR_NONE;
    p.jvmti = jvmti;
    p.loadedAs = how;
    p.problem.clear();
    return JNI_OK;
}

// One walk's JNI local roots of the tagged thread, by frame.
struct FrameRefs {
    jmethodID method;
    jint depth;
    jint count;
};

struct Walk {
    std::vector<FrameRefs> frames;
    bool inTarget = false;  // since the target's THREAD root, through its stack roots
};

// HotSpot reports, thread by thread, a THREAD root (tag_ptr: the thread
// object's tag) followed by that thread's stack roots, all before any other
// root. Once the target's have gone by, the walk is aborted: the count is
// complete, and an aborted walk skips JDK 17's pass over the whole heap that
// resets its marks (which made each count cost more as the heap grew). A VM
// that reported in another order would get a whole walk, not a wrong count.
jint JNICALL onReference(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo* info, jlong,
                         jlong, jlong, jlong* tagPtr, jlong*, jint, void* userData) {
    auto& walk = *static_cast<Walk*>(userData);
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL) {
        if (info != nullptr && info->jni_local.thread_tag == kTargetTag) {
            auto& frames = walk.frames;
            if (frames.empty() || frames.back().method != info->jni_local.method ||
                frames.back().depth != info->jni_local.depth) {
                frames.push_back(FrameRefs{info->jni_local.method, info->jni_local.depth, 0});
            }
            ++frames.back().count;
        }
        return 0;  // roots only: no object is visited
    }
    if (kind == JVMTI_HEAP_REFERENCE_STACK_LOCAL) {
        return 0;
    }
    const bool target =
        kind == JVMTI_HEAP_REFERENCE_THREAD && tagPtr != nullptr && *tagPtr == kTargetTag;
    if (walk.inTarget && !target) {
        return JVMTI_VISIT_ABORT;
    }
    walk.inTarget = target;
    return 0;
}

void throwState(JNIEnv* env, const std::string& message) {
    jclass type = env->FindClass("java/lang/IllegalStateException");
    if (type != nullptr) {
        env->ThrowNew(type, message.c_str());
        env->DeleteLocalRef(type);
    }
}

// The JNI local references `thread` holds now; -1 with an exception thrown.
// The caller holds the probe's lock.
jint countLocked(JNIEnv* env, jvmtiEnv* jvmti, jthread thread) {
    jlong oldTag = 0;
    jvmtiError error = jvmti->GetTag(thread, &oldTag);
    if (error == JVMTI_ERROR_NONE) {
        error = jvmti->SetTag(thread, kTargetTag);
    }
    if (error != JVMTI_ERROR_NONE) {
        throwState(env, "tagging the thread: " + jvmtiErrorText(jvmti, error));
        return -1;
    }
    Walk walk;
    walk.frames.reserve(64);
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = &onReference;
    error = jvmti->FollowReferences(0, nullptr, nullptr, &callbacks, &walk);
    // (An aborted walk returns JVMTI_ERROR_NONE.)
    const jvmtiError untag = jvmti->SetTag(thread, oldTag);
    if (error == JVMTI_ERROR_NONE) {
        error = untag;
    }
    if (error != JVMTI_ERROR_NONE) {
        throwState(env, "walking the roots: " + jvmtiErrorText(jvmti, error));
        return -1;
    }
    jint total = 0;
    for (const FrameRefs& frame : walk.frames) {
        jboolean native = JNI_TRUE;  // null: an attached thread's frameless level
        if (frame.method != nullptr &&
            jvmti->IsMethodNative(frame.method, &native) != JVMTI_ERROR_NONE) {
            native = JNI_FALSE;
        }
        if (native == JNI_TRUE) {
            total += frame.count;
        }
    }
    return total;
}

// The environment, or null with an exception thrown.
jvmtiEnv* ready(JNIEnv* env, jthread thread) {
    if (thread == nullptr) {
        jclass type = env->FindClass("java/lang/NullPointerException");
        if (type != nullptr) {
            env->ThrowNew(type, "thread");
            env->DeleteLocalRef(type);
        }
        return nullptr;
    }
    Probe& p = probe();
    std::string problem;
    jvmtiEnv* jvmti = nullptr;
    {
        std::lock_guard lock(p.mutex);
        jvmti = p.jvmti;
        problem = p.problem.empty() ? "the leak probe is not set up" : p.problem;
    }
    if (jvmti == nullptr) {
        throwState(env, problem);
    }
    return jvmti;
}

bool isCurrent(JNIEnv* env, jvmtiEnv* jvmti, jthread thread) {
    jthread current = nullptr;
    if (jvmti->GetCurrentThread(&current) != JVMTI_ERROR_NONE || current == nullptr) {
        return false;
    }
    const bool same = env->IsSameObject(thread, current) == JNI_TRUE;
    env->DeleteLocalRef(current);
    return same;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // A failure is kept and thrown by the first count, which names the cure.
    setUp(vm, "JNI_OnLoad (live phase)");
    return kJniVersion;
}

JNIEXPORT jint JNICALL Agent_OnLoad(JavaVM* vm, char*, void*) {
    return setUp(vm, "Agent_OnLoad (-agentpath)") == JNI_OK ? JNI_OK : JNI_ERR;
}

JNIEXPORT jint JNICALL Agent_OnAttach(JavaVM* vm, char*, void*) {
    return setUp(vm, "Agent_OnAttach") == JNI_OK ? JNI_OK : JNI_ERR;
}

// LeakCheck.localRefs(Thread): the JNI local references the thread holds.
JNIEXPORT jint JNICALL Java_org_pexiro_1test_leaks_LeakCheck_localRefs(JNIEnv* env, jclass,
                                                                       jthread thread) {
    jvmtiEnv* jvmti = ready(env, thread);
    if (jvmti == nullptr) {
        return -1;
    }
    std::lock_guard lock(probe().mutex);
    return countLocked(env, jvmti, thread);
}

// LeakCheck.localRefsOutsideJava0(Thread): with the thread suspended, its
// count when it is in native code with no Java frame, else kInJava; 0 for a
// thread not alive.
JNIEXPORT jint JNICALL Java_org_pexiro_1test_leaks_LeakCheck_localRefsOutsideJava0(JNIEnv* env,
                                                                                   jclass,
                                                                                   jthread thread) {
    jvmtiEnv* jvmti = ready(env, thread);
    if (jvmti == nullptr) {
        return -1;
    }
    if (isCurrent(env, jvmti, thread)) {
        throwState(env, "localRefsOutsideJava counts another thread than the caller");
        return -1;
    }
    std::lock_guard lock(probe().mutex);
    if (!probe().canSuspend) {
        throwState(env,
                   "can_suspend could not be added; start the VM with "
                   "-agentpath:<path of libpexiro_leak_probe.so>");
        return -1;
    }
    jvmtiError error = jvmti->SuspendThread(thread);
    if (error == JVMTI_ERROR_THREAD_NOT_ALIVE) {
        return 0;  // a thread that ended or detached holds nothing
    }
    const bool resume = error == JVMTI_ERROR_NONE;
    if (!resume && error != JVMTI_ERROR_THREAD_SUSPENDED) {
        throwState(env, "suspending the thread: " + jvmtiErrorText(jvmti, error));
        return -1;
    }
    // Suspended in its own native code, the thread cannot get into a JNI
    // call, which would block at its start: it cannot enter Java, nor make or
    // free a reference, until it is resumed. Caught anywhere else, it may be
    // inside a call into Java even with no Java frame to show: stopped at the
    // return poll of a compiled method, whose frame is gone, the outermost
    // level's references wait in the call's entry frame, which the heap walk
    // does not report. So: native code and no Java frame, or try again.
    jint state = 0;
    jint frames = 0;
    error = jvmti->GetThreadState(thread, &state);
    if (error == JVMTI_ERROR_NONE && (state & JVMTI_THREAD_STATE_ALIVE) != 0) {
        error = jvmti->GetFrameCount(thread, &frames);
    }
    jint answer = kInJava;
    if (error == JVMTI_ERROR_THREAD_NOT_ALIVE ||
        (error == JVMTI_ERROR_NONE && (state & JVMTI_THREAD_STATE_ALIVE) == 0)) {
        answer = 0;
    } else if (error != JVMTI_ERROR_NONE) {
        throwState(env, "reading the thread's state: " + jvmtiErrorText(jvmti, error));
        answer = -1;
    } else if ((state & JVMTI_THREAD_STATE_IN_NATIVE) != 0 && frames == 0) {
        answer = countLocked(env, jvmti, thread);
    }
    if (resume) {
        jvmti->ResumeThread(thread);
    }
    return answer;
}

// LeakCheck.loadedAs(): how the probe got its environment, for messages.
JNIEXPORT jstring JNICALL Java_org_pexiro_1test_leaks_LeakCheck_loadedAs(JNIEnv* env, jclass) {
    const char* how = nullptr;
    {
        std::lock_guard lock(probe().mutex);
        how = probe().loadedAs;
    }
    return env->NewStringUTF(how);
}

}  // extern "C"
