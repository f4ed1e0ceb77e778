// The cost of reading a script whose includes fan out, through the game's file layer: each
// script includes the next in eight spellings of its name, levels deep (IncludeFanOut), so that
// without the limit on rows the work would grow eightfold a level. One benchmark per reader and
// depth; the problems reported (the rows passing their limit, includes nested too deep; at
// most the cap) are counted beside the time.
#include "tests/fighter/ScriptFormats.h"
#include "tests/support/BenchmarkMain.h"
#include "tests/support/ScratchFolder.h"

#include <fstream>

namespace {

void BM_IncludeFanOut(benchmark::State& state) {
    const ScriptFormat& format = kScriptFormats[state.range(0)];
    ScratchFolder folder("bench_script_reader");
    for (const auto& [name, text] : IncludeFanOut(format, static_cast<int>(state.range(1))))
        std::ofstream(name.c_str(), std::ios::binary) << text;
    size_t problems = 0;
    for (auto _ : state) {
        size_t taken = 0;
        std::vector<CString> found;
        if (!format.load("f0.txt", ReadGameFile, found, taken))
            state.SkipWithError("f0.txt cannot be read");
        problems = found.size();
    }
    state.SetLabel(format.name);
    state.counters["problems"] = static_cast<double>(problems);
}

BENCHMARK(BM_IncludeFanOut)
    ->ArgsProduct({{0, 1, 2}, {4, 8, 16}})
    ->ArgNames({"reader", "levels"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
