// The host's state read from other threads after launch, as modules do from
// their own queues, while the main thread keeps draining the main queue.
// Every loop is bounded by a count. Only the main thread writes trace lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <latch>
#include <set>
#include <thread>
#include <vector>

#include "modules/OrientationLock.h"
#include "support/DeviceFixture.h"
#include "uikit/MainQueue.h"
#include "uikit/UIApplication.h"

namespace {

using ::testing::AnyOfArray;
using ::testing::Contains;
using ::testing::Each;
using ::testing::Not;

using ThreadTest = DeviceFixture;

TEST_F(ThreadTest, WindowReadFromSeveralThreadsIsTheLaunchWindow) {
    ASSERT_TRUE(launch());
    const std::shared_ptr<UIWindow> launchWindow = appDelegate()->window();
    ASSERT_NE(launchWindow, nullptr);

    constexpr int readers = 4;
    constexpr int readsEach = 500;
    std::latch start(readers + 1);
    std::atomic<int> otherWindows{0};
    int handedBack = 0;  // main thread only

    std::vector<std::jthread> threads;
    threads.reserve(readers);
    for (int reader = 0; reader < readers; ++reader) {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int read = 0; read < readsEach; ++read) {
                const auto application = UIApplication::sharedApplication();
                const auto window = application->delegate()->window();
                if (window != launchWindow) {
                    otherWindows.fetch_add(1, std::memory_order_relaxed);
                }
                MainQueue::post([&handedBack] { ++handedBack; });
            }
        });
    }
    start.arrive_and_wait();
    while (handedBack < readers * readsEach) {
        MainQueue::runUntilIdle();
        std::this_thread::yield();
    }
    threads.clear();

    EXPECT_EQ(otherWindows.load(), 0);
    EXPECT_EQ(appDelegate()->window(), launchWindow);
}

TEST_F(ThreadTest, OrientationQueriesDuringLocksSeeOnlyWholeMasks) {
    ASSERT_TRUE(launch());
    const auto host = appDelegate();
    const auto application = UIApplication::sharedApplication();
    const auto window = host->window();
    constexpr std::array<UIInterfaceOrientationMask, 7> wholeMasks{30, 2, 4, 24, 16, 8, 26};
    constexpr std::array lockedOrientations{
        OrientationLock::Orientation::portrait,       OrientationLock::Orientation::portraitUpsideDown,
        OrientationLock::Orientation::landscape,      OrientationLock::Orientation::landscapeLeft,
        OrientationLock::Orientation::landscapeRight, OrientationLock::Orientation::allButUpsideDown,
    };
    constexpr int cycles = 50;
    constexpr int queryLimit = 100'000'000;

    // The main queue starts once the querier is running, so that the two overlap.
    std::latch querying(1);
    std::atomic<bool> mainQueueDone{false};
    std::set<UIInterfaceOrientationMask> seen;
    std::jthread querier([&] {
        const auto query = [&] {
            seen.insert(host->applicationSupportedInterfaceOrientationsForWindow(application, window));
        };
        query();
        querying.count_down();
        for (int queries = 1; queries < queryLimit && !mainQueueDone.load(); ++queries) {
            query();
        }
    });
    querying.wait();
    for (int cycle = 0; cycle < cycles; ++cycle) {
        for (const auto orientation : lockedOrientations) {
            OrientationLock::lock(orientation);
            MainQueue::runUntilIdle();
            OrientationLock::unlock();
            MainQueue::runUntilIdle();
        }
    }
    mainQueueDone = true;
    querier.join();

    EXPECT_THAT(seen, Each(AnyOfArray(wholeMasks)));
    EXPECT_THAT(seen, Not(Contains(UIInterfaceOrientationMask{0})));
}

}  // namespace
