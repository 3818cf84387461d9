// The whole launch on the stand-ins: a new device boots the application,
// the launch callback runs, the main queue drains and the device ends. Not a
// pair: its figure is there so that a change that makes launch heavier shows.

#include <benchmark/benchmark.h>

#include "BenchmarkDevice.h"

namespace {

void wholeLaunch(benchmark::State& state) {
    const BenchmarkDevice device;
    for (auto _ : state) {
        device.playWholeLaunch();
    }
}

}  // namespace

BENCHMARK(wholeLaunch)->Name("launch")->Unit(benchmark::kMicrosecond);
