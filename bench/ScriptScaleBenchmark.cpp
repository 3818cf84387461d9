// The cost of a long device script: N remote notifications, each finished by
// the JavaScript application right after it arrives, read and played whole on
// a fresh device. Run for two sizes ten times apart; ratios.py sets their cost
// per event side by side, so that a cost that grows with the length of the
// run shows as a ratio well above 1.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "BenchmarkDevice.h"

namespace {

std::string remoteFinishPairs(std::int64_t pairs) {
    std::string text;
    for (std::int64_t i = 0; i < pairs; ++i) {
        text += "remote {\"aps\":{\"content-available\":1},\"episode\":42}\nfinish new-data\n";
    }
    return text;
}

void scriptScale(benchmark::State& state) {
    const BenchmarkDevice device;
    const auto text = remoteFinishPairs(state.range(0));
    for (auto _ : state) {
        device.playScript(text);
    }
}

}  // namespace

BENCHMARK(scriptScale)->Name("script scale")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
