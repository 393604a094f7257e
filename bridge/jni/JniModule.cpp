#include "bridge/jni/JniModule.h"

#include <pexiro/BuildSettings.h>

#include "bridge/AppEntry.h"
#include "bridge/HostCall.h"

namespace bridge::jni {

JniHost& moduleHost() {
    static JniHost host(pexiro::settings::kHostClassPath);
    return host;
}

jint onLoad(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    // Here, and only here, a look-up by name goes through the class loader of
    // the class that loads the library, which knows the host class.
    moduleHost().attach(vm, env);
    setHost(&moduleHost());
    pexiro_app_init();
    return JNI_VERSION_1_6;
}

void onUnload(JavaVM* vm) {
    JNIEnv* env = nullptr;
    vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    setHost(nullptr);
    releaseApplication();
    moduleHost().detach(env);
}

}  // namespace bridge::jni
