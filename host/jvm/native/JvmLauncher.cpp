// The Java launcher's set-up (libpexiro-jvmtest.so, for tests and scripts):
// nativeSetUp reads the desktop program's command line (--headless, --script,
// --data, --epoch, ...) and sets up files, settings, audio and the clock;
// nativeRunMain then plays the run in the desktop session, with the host's
// stand-ins drawn over the game, on the calling thread until it ends.
#include <SDL.h>
#include <jni.h>
#include <pexiro_jni/JniMethodNames.h>

#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "bridge/GameThreadGate.h"
#include "bridge/jni/JniModule.h"
#include "host/desktop/app/GameRun.h"
#include "host/jvm/native/JavaArgs.h"
#include "host/jvm/native/JvmStandIn.h"
#include "host/module/GameLaunch.h"

namespace {

constexpr const char* kProgram = "pexiro-jvm";
// What nativeSetUp answers when the run is ready to play.
constexpr jint kReady = -1;

std::optional<desktop::PreparedRun>& preparedRun() {
    static std::optional<desktop::PreparedRun> run;
    return run;
}

// Reads the command line and sets the run up; -1 when ready, else the exit
// code. Never while a run is going (the set-up replaces what it uses).
jint setUpRun(const std::vector<std::string>& args) {
    std::variant<desktop::PreparedRun, int> prepared = desktop::prepareRun(kProgram, args);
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

// The prepared run, taken so that the next run needs a set-up of its own;
// nothing without one or while a run is going.
std::optional<desktop::PreparedRun> takePreparedRun() {
    std::optional<desktop::PreparedRun> taken;
    bridge::runUnlessGameRuns([&taken] { taken = std::exchange(preparedRun(), std::nullopt); });
    return taken;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL PEXIRO_JNI_NAME(nativeSetUp)(JNIEnv* env, jobject caller,
                                                    jobjectArray args) {
    bridge::jni::moduleHost().adoptHostClass(env, caller);
    const std::vector<std::string> arguments = jvm_host::readJavaArgs(env, args);
    jint answer = desktop::kExitCannotStart;
    if (!bridge::runUnlessGameRuns([&] { answer = setUpRun(arguments); })) {
        std::cerr << kProgram << ": nativeSetUp while the game is running; end the run first\n";
    }
    return answer;
}

JNIEXPORT jint JNICALL PEXIRO_JNI_NAME(nativeRunMain)(JNIEnv* env, jobject caller) {
    bridge::jni::moduleHost().adoptHostClass(env, caller);
    std::optional<desktop::PreparedRun> run = takePreparedRun();
    if (!run) {
        std::cerr << kProgram
                  << ": nativeRunMain needs a successful nativeSetUp first, and no other run "
                     "going\n";
        return desktop::kExitCannotStart;
    }
    // The queue the lifecycle natives post to, set up by the run's own thread
    // (SDL's set-up is not for two threads at once), without the signal
    // handlers SDL would install: the VM owns the process's signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    // Optional: without the stand-in class nothing is drawn over the game.
    jvm_host::JvmStandIn standIn(env, PEXIRO_JVM_STAND_IN_CLASS);
    // The first run's application object came with the library's loading,
    // a later run's is made afresh; onCreate came from the host.
    const int code =
        desktop::playRun(*run, standIn, [] { return module_loop::launchApplicationAgain(); });
    SDL_TLSCleanup();  // SDL keeps an error message per thread; this one is the host's
    return code;
}

}  // extern "C"
