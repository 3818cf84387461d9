// The host's state read from other threads after launch, as modules do from
// their own queues, while the main thread keeps draining the main queue.
// Every loop is bounded by a count. Only the main thread writes trace lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <latch>
#include <numeric>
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
using ::testing::ElementsAreArray;
using ::testing::Not;

using ThreadTest = DeviceFixture;

// Modules read the window on their own threads and hand what they read to the
// main queue, all at once.
TEST_F(ThreadTest, TasksPostedFromSeveralThreadsRunOnceEachInTheirOrderOnTheMainThread) {
    ASSERT_TRUE(launch());
    const std::shared_ptr<UIWindow> launchWindow = appDelegate()->window();
    ASSERT_NE(launchWindow, nullptr);

    constexpr int posters = 4;
    constexpr int postsEach = 500;
    constexpr int drainLimit = 10'000'000;
    std::latch start(posters + 1);
    // Main thread only: what each poster's tasks handed over, in the order they ran.
    std::array<std::vector<int>, posters> ran;
    int handedOther = 0;
    int offMain = 0;

    std::vector<std::jthread> threads;
    threads.reserve(posters);
    for (int poster = 0; poster < posters; ++poster) {
        threads.emplace_back([&, poster] {
            start.arrive_and_wait();
            for (int post = 0; post < postsEach; ++post) {
                auto window = UIApplication::sharedApplication()->delegate()->window();
                MainQueue::post([&, poster, post, window = std::move(window)] {
                    ran.at(static_cast<std::size_t>(poster)).push_back(post);
                    handedOther += window == launchWindow ? 0 : 1;
                    offMain += MainQueue::isMainThread() ? 0 : 1;
                });
            }
        });
    }
    start.arrive_and_wait();
    const auto allRan = [&] {
        return std::all_of(ran.begin(), ran.end(), [](const auto& tasks) { return tasks.size() >= postsEach; });
    };
    for (int drain = 0; drain < drainLimit && !allRan(); ++drain) {
        MainQueue::runUntilIdle();
        std::this_thread::yield();
    }
    threads.clear();
    MainQueue::runUntilIdle();

    std::vector<int> inOrder(postsEach);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_THAT(ran, Each(ElementsAreArray(inOrder)));
    EXPECT_EQ(handedOther, 0);
    EXPECT_EQ(offMain, 0);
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
