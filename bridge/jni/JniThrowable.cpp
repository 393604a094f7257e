#include "bridge/jni/JniThrowable.h"

#include "bridge/jni/JniStrings.h"

namespace bridge::jni {
namespace {

// Locals: the throwable, its class, the answers of toString and getName.
constexpr jint kFrameSize = 6;

// `target.method()` for a method answering a String; empty when it throws.
std::string callStringMethod(JNIEnv* env, jobject target, jclass cls, const char* method) {
    const jmethodID id = env->GetMethodID(cls, method, "()Ljava/lang/String;");
    if (clearException(env) || id == nullptr) {
        return {};
    }
    auto text = static_cast<jstring>(env->CallObjectMethod(target, id));
    return clearException(env) ? std::string() : readJavaString(env, text);
}

}  // namespace

std::string takePendingThrowable(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (thrown == nullptr) {
        return {};
    }
    env->ExceptionClear();
    if (env->PushLocalFrame(kFrameSize) != JNI_OK) {
        env->ExceptionClear();
        env->DeleteLocalRef(thrown);
        return "a throwable (no room to describe it)";
    }
    jclass thrownClass = env->GetObjectClass(thrown);
    std::string text = callStringMethod(env, thrown, thrownClass, "toString");
    if (text.empty()) {
        jclass classClass = env->GetObjectClass(thrownClass);
        text = callStringMethod(env, thrownClass, classClass, "getName");
    }
    env->PopLocalFrame(nullptr);
    env->DeleteLocalRef(thrown);
    return text.empty() ? "a throwable that cannot describe itself" : text;
}

}  // namespace bridge::jni
