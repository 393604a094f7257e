// What the game's benchmark programs share: a clock reading in milliseconds
// and the main of a program whose benchmarks are registered at run time.
#pragma once

#include <benchmark/benchmark.h>

#include <ctime>  // clock_gettime for thread and process CPU time and elapsed time

namespace bench {

// CLOCK_THREAD_CPUTIME_ID, CLOCK_PROCESS_CPUTIME_ID or CLOCK_MONOTONIC, in ms.
inline double clockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// main(): registers the benchmarks with `registerAll` and runs them.
inline int runBenchmarks(int argc, char** argv, void (*registerAll)()) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
