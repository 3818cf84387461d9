#pragma once

// The push-notification module keeps its latest events, and the handler of
// every remote notification until the JavaScript application finishes it,
// which no benchmark does. A benchmark whose calls reach it clears it after
// each batch of calls, with the timer stopped, so that memory stays flat.
// Both sides of a pair use it alike.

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
