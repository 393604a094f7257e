#include "bridge/jni/JniContextLoader.h"

#include "bridge/jni/JniStrings.h"

namespace bridge::jni {
namespace {

// Locals: Thread's class, the thread, Class's class, the loader.
constexpr jint kFrameSize = 4;

bool giveLoaderInFrame(JNIEnv* env, jclass hostClass) {
    jclass threadClass = env->FindClass("java/lang/Thread");
    if (clearException(env) || threadClass == nullptr) {
        return false;
    }
    const jmethodID currentThread =
        env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    const jmethodID setLoader =
        env->GetMethodID(threadClass, "setContextClassLoader", "(Ljava/lang/ClassLoader;)V");
    jclass classClass = env->GetObjectClass(hostClass);
    const jmethodID getLoader =
        env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (clearException(env) || currentThread == nullptr || setLoader == nullptr ||
        getLoader == nullptr) {
        return false;
    }
    jobject thread = env->CallStaticObjectMethod(threadClass, currentThread);
    if (clearException(env) || thread == nullptr) {
        return false;
    }
    jobject loader = env->CallObjectMethod(hostClass, getLoader);
    if (clearException(env)) {
        return false;
    }
    env->CallVoidMethod(thread, setLoader, loader);
    return !clearException(env);
}

}  // namespace

bool giveContextClassLoader(JNIEnv* env, jclass hostClass) {
    if (hostClass == nullptr || env->PushLocalFrame(kFrameSize) != JNI_OK) {
        clearException(env);
        return false;
    }
    const bool given = giveLoaderInFrame(env, hostClass);
    env->PopLocalFrame(nullptr);
    return given;
}

}  // namespace bridge::jni
