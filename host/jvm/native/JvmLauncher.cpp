// The native methods a Java host calls to run the game's loop, as an SDL-based
// phone host runs its main: nativeSetUp reads the command line and sets up
// files, settings, audio and the clock before the activity's onCreate;
// nativeRunMain then plays the game on the calling thread until it ends.
#include <jni.h>
#include <pexiro_jni/JniMethodNames.h>

#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bridge/jni/JniModule.h"
#include "bridge/jni/JniStrings.h"
#include "host/desktop/app/GameLaunch.h"
#include "host/desktop/app/GameRun.h"
#include "host/jvm/native/JvmStandIn.h"

namespace {

constexpr const char* kProgram = "pexiro-jvm";
// What nativeSetUp answers when the run is ready to play.
constexpr jint kReady = -1;

std::optional<desktop::PreparedRun>& preparedRun() {
    static std::optional<desktop::PreparedRun> run;
    return run;
}

std::vector<std::string> readArgs(JNIEnv* env, jobjectArray args) {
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

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL PEXIRO_JNI_NAME(nativeSetUp)(JNIEnv* env, jclass caller, jobjectArray args) {
    bridge::jni::moduleHost().adoptHostClass(env, caller);
    std::variant<desktop::PreparedRun, int> prepared =
        desktop::prepareRun(kProgram, readArgs(env, args));
    if (const int* code = std::get_if<int>(&prepared)) {
        return *code;
    }
    desktop::PreparedRun& run = std::get<desktop::PreparedRun>(prepared);
    if (!run.options.missingHostMethods.empty()) {
        std::cerr << kProgram
                  << ": --host-missing has no meaning with a Java host; leave the methods out of "
                     "the host class instead\n";
        return desktop::kExitBadInput;
    }
    preparedRun() = std::move(run);
    return kReady;
}

JNIEXPORT jint JNICALL PEXIRO_JNI_NAME(nativeRunMain)(JNIEnv* env, jclass) {
    if (!preparedRun()) {
        std::cerr << kProgram << ": nativeRunMain before a successful nativeSetUp\n";
        return desktop::kExitCannotStart;
    }
    jvm_host::JvmStandIn standIn(env, PEXIRO_JVM_STAND_IN_CLASS);
    if (!standIn.ready()) {
        std::cerr << kProgram << ": the host has no stand-in class " << PEXIRO_JVM_STAND_IN_CLASS
                  << '\n';
        return desktop::kExitCannotStart;
    }
    // The application object came with the library's loading, the host
    // activity's creation with onCreate: what is left is launchFinished.
    const int code =
        desktop::playRun(*preparedRun(), standIn, [] { return desktop::launchApplication(); });
    preparedRun().reset();
    return code;
}

}  // extern "C"
