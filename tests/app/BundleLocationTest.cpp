/*
 * Checks where the app delegate says the bundle is: it follows the bundle updater each time it is
 * asked, the bridge's own location changes only when it reloads, an updater answering none gives
 * none and a load error, and which bridge asks makes no difference.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "device/ViewChain.h"
#include "modules/BundleUpdater.h"
#include "support/DeviceFixture.h"

namespace {

class BundleLocationTest : public DeviceFixture {
protected:
    [[nodiscard]] std::filesystem::path builtIn() const { return (package() / "main.jsbundle").lexically_normal(); }

    [[nodiscard]] std::filesystem::path answerFor(const std::shared_ptr<JSBridge>& bridge) const {
        const auto url = appDelegate()->bundleURLForBridge(bridge);
        // A null URL becomes the path none, so both outcomes compare and print as paths.
        return url ? url->path() : std::filesystem::path("none");
    }

    [[nodiscard]] std::shared_ptr<JSBridge> launchedBridge() const { return viewChainOf(appDelegate()).bridge; }
};

TEST_F(BundleLocationTest, FollowsTheUpdaterAtEachAsk) {
    ASSERT_TRUE(launch());
    const auto bridge = launchedBridge();
    ASSERT_NE(bridge, nullptr);
    ASSERT_NE(bridge->bundleURL(), nullptr);
    EXPECT_EQ(bridge->bundleURL()->absoluteString(), "file://" + builtIn().string());

    const auto update = writeFile("update-7.jsbundle", ScratchPackage::bundleText);
    perform(device_event::Update{update});
    // The delegate's answer changes at once, while the bridge keeps its old location until the
    // reload below.
    EXPECT_EQ(answerFor(bridge), update);
    perform(device_event::Reload{});
    EXPECT_EQ(bridge->bundleURL()->path(), update);

    perform(device_event::Discard{});
    // Discarding the update sends the answer back to the built-in bundle.
    EXPECT_EQ(answerFor(bridge), builtIn());
    perform(device_event::Reload{});
    EXPECT_EQ(bridge->bundleURL()->path(), builtIn());

    EXPECT_THAT(traceOf("jsruntime"),
                ::testing::IsSupersetOf({"jsruntime: bundle location file://" + builtIn().string(),
                                         "jsruntime: bundle location file://" + update.string()}));
    // Three set-ups: the launch and the two reloads.
    EXPECT_EQ(bridge->setUps(), 3U);
}

TEST_F(BundleLocationTest, UpdaterAnsweringNoneGivesNone) {
    boot();
    // Set between boot and launch, so the launch itself already gets none.
    BundleUpdater::answerNoneForTesting();

    EXPECT_TRUE(launch());

    const auto bridge = launchedBridge();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->bundleURL(), nullptr);
    EXPECT_EQ(appDelegate()->bundleURLForBridge(bridge), nullptr);
    EXPECT_THAT(traceOf("jsruntime"),
                ::testing::IsSupersetOf({"jsruntime: bundle location none", "jsruntime: error: no bundle to load"}));
}

TEST_F(BundleLocationTest, TheAskingBridgeChangesNothing) {
    ASSERT_TRUE(launch());
    // The launched bridge, an unrelated fresh bridge and none must all get the same answer.
    const std::vector<std::shared_ptr<JSBridge>> bridges{launchedBridge(), std::make_shared<JSBridge>(nullptr, nullptr),
                                                         nullptr};

    for (const auto& bridge : bridges) {
        EXPECT_EQ(answerFor(bridge), builtIn());
    }
    // An empty file is enough, since only its path is asked about.
    const auto update = writeFile("update-8.jsbundle", "");
    // Installed straight through the updater, with no device event and no reload; the answer still
    // follows it.
    BundleUpdater::installUpdate(update);
    for (const auto& bridge : bridges) {
        EXPECT_EQ(answerFor(bridge), update);
    }
}

}  // namespace
