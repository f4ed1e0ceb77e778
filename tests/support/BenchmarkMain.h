// The main of the benchmark programs: they run off-screen (SDL_VIDEODRIVER is "offscreen"
// unless set otherwise), without sound output, and with Mesa's software renderer drawing on
// all its threads, as the game runs it (the test helper otherwise has it draw on one thread).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <thread>

inline int RunBenchmarks(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", std::to_string(std::thread::hardware_concurrency()).c_str(), 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
