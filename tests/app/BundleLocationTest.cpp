#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "device/ViewChain.h"
#include "jsruntime/JSRuntimeFatalError.h"
#include "modules/AnalyticsClient.h"
#include "modules/BundleUpdater.h"
#include "support/DeviceFixture.h"
#include "uikit/MainQueue.h"

namespace {

using ::testing::ElementsAre;

class BundleLocationTest : public DeviceFixture {
protected:
    [[nodiscard]] std::filesystem::path builtIn() const { return (package() / "main.jsbundle").lexically_normal(); }

    [[nodiscard]] std::filesystem::path answerFor(const std::shared_ptr<JSBridge>& bridge) const {
        const auto url = appDelegate()->bundleURLForBridge(bridge);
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

    const auto update = writeFile("update-7.jsbundle", "AppRegistry.registerComponent(\"Velmora\", () => App7);\n");
    perform(device_event::Update{update});
    EXPECT_EQ(answerFor(bridge), update);
    perform(device_event::Reload{});
    EXPECT_EQ(bridge->bundleURL()->path(), update);

    perform(device_event::Discard{});
    EXPECT_EQ(answerFor(bridge), builtIn());
    perform(device_event::Reload{});
    EXPECT_EQ(bridge->bundleURL()->path(), builtIn());

    EXPECT_THAT(traceOf("jsruntime"),
                ::testing::IsSupersetOf({"jsruntime: bundle location file://" + builtIn().string(),
                                         "jsruntime: bundle location file://" + update.string()}));
    EXPECT_EQ(bridge->setUps(), 3U);
}

TEST_F(BundleLocationTest, UpdaterAnsweringNoneGivesNone) {
    boot();
    BundleUpdater::answerNoneForTesting();

    EXPECT_TRUE(launch());

    const auto bridge = launchedBridge();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->bundleURL(), nullptr);
    EXPECT_EQ(appDelegate()->bundleURLForBridge(bridge), nullptr);
    EXPECT_THAT(traceOf("jsruntime"), ::testing::Contains("jsruntime: bundle location none"));
}

TEST_F(BundleLocationTest, TheAskingBridgeChangesNothing) {
    ASSERT_TRUE(launch());
    const std::vector<std::shared_ptr<JSBridge>> bridges{launchedBridge(), std::make_shared<JSBridge>(nullptr, nullptr),
                                                         nullptr};

    for (const auto& bridge : bridges) {
        EXPECT_EQ(answerFor(bridge), builtIn());
    }
    const auto update = writeFile("update-8.jsbundle", "");
    BundleUpdater::installUpdate(update);
    for (const auto& bridge : bridges) {
        EXPECT_EQ(answerFor(bridge), update);
    }
}

struct ReloadCase {
    const char* name;
    bool fromAnotherThread;
};

void PrintTo(const ReloadCase& reloadCase, std::ostream* out) {
    *out << reloadCase.name;
}

class ReloadTest : public BundleLocationTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadTest, AsksAgainOnTheMainQueueAfterTheRequestReturned) {
    ASSERT_TRUE(launch());
    const auto bridge = launchedBridge();
    ASSERT_NE(bridge, nullptr);

    std::vector<std::thread::id> askers;
    bool requesting = false;
    std::size_t asksInsideRequest = 0;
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
        std::thread(request).join();
    } else {
        request();
    }

    EXPECT_TRUE(askers.empty());
    EXPECT_EQ(bridge->setUps(), 1U);

    MainQueue::runUntilIdle();

    EXPECT_THAT(askers, ElementsAre(std::this_thread::get_id()));
    EXPECT_EQ(asksInsideRequest, 0U);
    EXPECT_EQ(bridge->setUps(), 2U);
    EXPECT_EQ(launchedBridge(), bridge);
    EXPECT_EQ(AnalyticsClient::configurations(), 1U);
    EXPECT_EQ(std::count_if(trace().begin(), trace().end(),
                            [](const std::string& line) { return line.starts_with("jsruntime: bridge created"); }),
              1);
}

INSTANTIATE_TEST_SUITE_P(Launch, ReloadTest,
                         ::testing::Values(ReloadCase{"FromTheMainThread", false},
                                           ReloadCase{"FromAnotherThread", true}),
                         [](const auto& row) { return std::string(row.param.name); });

struct PackageCase {
    const char* name;
    const char* file;
    bool folder;
};

void PrintTo(const PackageCase& packageCase, std::ostream* out) {
    *out << packageCase.name;
}

class PackageWithoutBuiltInBundleTest : public BundleLocationTest, public ::testing::WithParamInterface<PackageCase> {};

TEST_P(PackageWithoutBuiltInBundleTest, LaunchFailsFatally) {
    std::filesystem::remove(package() / "main.jsbundle");
    if (const auto* name = GetParam().file) {
        const auto path = package() / name;
        std::filesystem::create_directories(GetParam().folder ? path : path.parent_path());
        if (!GetParam().folder) {
            writeFile(name, "AppRegistry.registerComponent(\"Velmora\", () => App);\n");
        }
    }

    EXPECT_THROW(launch(), JSRuntimeFatalError);
    EXPECT_EQ(positionOf("uikit: launch returned true"), -1);
}

INSTANTIATE_TEST_SUITE_P(Launch, PackageWithoutBuiltInBundleTest,
                         ::testing::Values(PackageCase{"Empty", nullptr, false},
                                           PackageCase{"OnlyInASubfolder", "assets/main.jsbundle", false},
                                           PackageCase{"OtherExtension", "main.js", false},
                                           PackageCase{"FolderNamedLikeTheBundle", "main.jsbundle", true}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
