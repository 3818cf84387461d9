/*
 * Checks that asking the bridge to reload, from the main thread or from another thread, only
 * records the request. No bundle location is looked up until the main queue runs. Then it is
 * looked up once, on the main thread, and the same bridge is set up a second time. Analytics is
 * not configured again, and no second bridge is created.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "device/ViewChain.h"
#include "modules/AnalyticsClient.h"
#include "support/DeviceFixture.h"
#include "support/NamedCase.h"
#include "uikit/MainQueue.h"

namespace {

using ::testing::ElementsAre;

struct ReloadCase : NamedCase {
    bool fromAnotherThread;
};

class ReloadTest : public DeviceFixture, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadTest, AsksAgainOnTheMainQueueAfterTheRequestReturned) {
    ASSERT_TRUE(launch());
    const auto bridge = viewChainOf(appDelegate()).bridge;
    ASSERT_NE(bridge, nullptr);

    std::vector<std::thread::id> askers;
    bool requesting = false;
    std::size_t asksInsideRequest = 0;
    // Each bundle-location trace line records the thread that asked for it, and whether reload()
    // was still running at that moment. asksInsideRequest must stay zero.
    onTraceLine = [&](std::string_view line) {
        if (line.starts_with("jsruntime: bundle location")) {
            askers.push_back(std::this_thread::get_id());
            asksInsideRequest += requesting ? 1 : 0;
        }
    };
    const auto request = [&] {
        requesting = true;
        bridge->reload();
        requesting = false;
    };
    if (GetParam().fromAnotherThread) {
        // join() makes the request return before the checks run, while the main queue has not yet
        // run.
        std::thread(request).join();
    } else {
        request();
    }

    EXPECT_TRUE(askers.empty());
    // Only the launch's set-up has happened so far; the set-up for the reload waits on the main
    // queue.
    EXPECT_EQ(bridge->setUps(), 1U);

    MainQueue::runUntilIdle();

    EXPECT_THAT(askers, ElementsAre(std::this_thread::get_id()));
    EXPECT_EQ(asksInsideRequest, 0U);
    EXPECT_EQ(bridge->setUps(), 2U);
    EXPECT_EQ(viewChainOf(appDelegate()).bridge, bridge);
    EXPECT_EQ(AnalyticsClient::configurations(), 1U);
    // The reload reuses the one bridge, so "bridge created" appears once in the trace across both
    // launch and reload.
    EXPECT_EQ(std::count_if(trace().begin(), trace().end(),
                            [](const std::string& line) { return line.starts_with("jsruntime: bridge created"); }),
              1);
}

INSTANTIATE_TEST_SUITE_P(Launch, ReloadTest,
                         ::testing::Values(ReloadCase{{"FromTheMainThread"}, false},
                                           ReloadCase{{"FromAnotherThread"}, true}),
                         caseName);

}  // namespace
