#pragma once

// The main queue: tasks posted from any thread, run in order by the main run
// loop on the main thread. Draining stops with an error rather than spin for
// ever when tasks keep posting tasks.

#include <cstddef>
#include <functional>

class MainQueue {
public:
    static void post(std::function<void()> task);

    // Runs tasks until none is left; throws std::runtime_error after
    // taskLimit tasks.
    static std::size_t runUntilIdle(std::size_t taskLimit = 100000);

    static void adoptCurrentThreadAsMain();
    [[nodiscard]] static bool isMainThread();
    static void discardPendingTasks();
};
