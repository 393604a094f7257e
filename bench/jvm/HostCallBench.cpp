// The cost of one outward call through a Java VM: the per-frame reward poll
// (ObjCalls::ADS_GetRewardStatus) over the JNI host, its method id cached,
// into the model host class (host/jvm/model). The VM runs in this process
// with the model host's classes, as the module meets it on a phone.
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdio>
#include <string>

#include "bridge/ObjCalls.h"
#include "bridge/jni/JniModule.h"

namespace {

JavaVM* startVm() {
    std::string classPath = "-Djava.class.path=" PEXIRO_BENCH_JVM_CLASSES;
    std::string libraryPath = "-Djava.library.path=" PEXIRO_BENCH_JVM_LIBRARY_DIR;
    JavaVMOption options[2] = {{classPath.data(), nullptr}, {libraryPath.data(), nullptr}};
    JavaVMInitArgs args{JNI_VERSION_1_6, 2, options, JNI_FALSE};
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        return nullptr;
    }
    return vm;
}

// The game's thread, attached to the VM, polls the reward status once a frame.
void RewardPollThroughJvm(benchmark::State& state) {
    int answer = 0;
    for (auto _ : state) {
        answer = ObjCalls::ADS_GetRewardStatus();
        benchmark::DoNotOptimize(answer);
    }
    if (answer != 0) {
        state.SkipWithError("the host reported a reward nobody watched");
    }
}
BENCHMARK(RewardPollThroughJvm);

}  // namespace

int main(int argc, char** argv) {
    JavaVM* vm = startVm();
    if (vm == nullptr || bridge::jni::onLoad(vm) == JNI_ERR) {
        std::fprintf(stderr, "jvm_host_call_bench: no Java VM\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
