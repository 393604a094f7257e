#include "host/jvm/native/JavaArgs.h"

#include "bridge/jni/JniStrings.h"

namespace jvm_host {

std::vector<std::string> readJavaArgs(JNIEnv* env, jobjectArray args) {
    std::vector<std::string> out;
    const jsize count = args != nullptr ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto arg = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        if (bridge::jni::clearException(env)) {
            break;
        }
        out.push_back(bridge::jni::readJavaString(env, arg));
        env->DeleteLocalRef(arg);
    }
    return out;
}

}  // namespace jvm_host
