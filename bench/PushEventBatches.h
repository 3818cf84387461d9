#pragma once

// The push-notification module keeps every event it receives. A benchmark
// whose calls reach it clears those events after each batch of calls, with
// the timer stopped, so that memory stays flat and, once the first batch has
// sized the module's list, no measured call grows it. Both sides of a pair
// use it alike.

#include <cstdint>

#include <benchmark/benchmark.h>

#include "modules/PushNotifications.h"

class PushEventBatches {
public:
    void afterCall(benchmark::State& state) {
        if (++calls_ == batchSize) {
            state.PauseTiming();
            PushNotifications::resetForTesting();
            state.ResumeTiming();
            calls_ = 0;
        }
    }

private:
    static constexpr std::int64_t batchSize = 1024;
    std::int64_t calls_ = 0;
};
