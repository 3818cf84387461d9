/*
 * Keeps one process-wide FIFO of tasks behind a mutex. post appends from any thread, and
 * runUntilIdle takes one task at a time under the lock but runs it with the lock released, so a
 * task may post further tasks. The recorded main thread starts as whichever thread first reaches
 * state(), until adoptCurrentThreadAsMain replaces it.
 */
#include "uikit/MainQueue.h"

#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

struct QueueState {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    std::thread::id mainThread = std::this_thread::get_id();
};

QueueState& state() {
    static QueueState queue;
    return queue;
}

std::optional<std::function<void()>> nextTask() {
    auto& queue = state();
    const std::scoped_lock lock(queue.mutex);
    if (queue.tasks.empty()) {
        return std::nullopt;
    }
    auto task = std::move(queue.tasks.front());
    queue.tasks.pop_front();
    return task;
}

}  // namespace

void MainQueue::post(std::function<void()> task) {
    auto& queue = state();
    const std::scoped_lock lock(queue.mutex);
    queue.tasks.push_back(std::move(task));
}

std::size_t MainQueue::runUntilIdle(std::size_t taskLimit) {
    std::size_t ran = 0;
    while (auto task = nextTask()) {
        // The limit is checked after a task is taken. With taskLimit 2 and three tasks queued, two
        // run and the third is dropped as the error is thrown, while exactly two tasks return 2.
        if (ran == taskLimit) {
            throw std::runtime_error("main queue did not become idle");
        }
        (*task)();
        ++ran;
    }
    return ran;
}

void MainQueue::adoptCurrentThreadAsMain() {
    auto& queue = state();
    const std::scoped_lock lock(queue.mutex);
    queue.mainThread = std::this_thread::get_id();
}

bool MainQueue::isMainThread() {
    auto& queue = state();
    const std::scoped_lock lock(queue.mutex);
    return queue.mainThread == std::this_thread::get_id();
}

void MainQueue::discardPendingTasks() {
    auto& queue = state();
    std::deque<std::function<void()>> dropped;
    {
        const std::scoped_lock lock(queue.mutex);
        // The dropped tasks are destroyed at the closing brace, after the lock is released, so a
        // captured object whose destructor posts does not lock the mutex twice.
        dropped.swap(queue.tasks);
    }
}
