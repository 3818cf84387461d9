/*
 * Drives the simulated device through the host's launch callback and checks what it leaves behind:
 * the ordered trace lines, the view chain that hangs off the application delegate, and shared
 * singletons such as the analytics client and the notification centre. launchRecord cuts the trace
 * at the line where the launch callback returns, so the exact-order check ignores anything
 * recorded after launch. The parameterised suite runs the same checks with no launch options, a
 * remote-notification payload and a URL. Other tests set the fixture's onTraceLine hook to sample
 * state at the moment a given line is recorded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/ViewChain.h"
#include "foundation/NSDictionary.h"
#include "modules/AnalyticsClient.h"
#include "modules/HomeIndicatorViewController.h"
#include "support/DeviceFixture.h"
#include "support/NamedCase.h"
#include "uikit/MainQueue.h"
#include "uikit/UIColor.h"
#include "uikit/UIWindow.h"
#include "usernotifications/UNUserNotificationCenter.h"

namespace {

using ::testing::ElementsAreArray;

// The last line that launch records; launchRecord stops here, and the expected sequence ends with
// it.
constexpr std::string_view launchReturned = "uikit: launch returned true";

class LaunchTest : public DeviceFixture {
protected:
    // The trace from the start up to the launch callback's return.
    [[nodiscard]] std::vector<std::string> launchRecord() const {
        // A negative position means the line was never recorded. In that case the whole trace is
        // returned, so a failed launch still shows every line in the mismatch output. Otherwise
        // the slice includes the line itself, which is why it ends at end + 1.
        const auto end = positionOf(launchReturned);
        return end < 0 ? trace() : std::vector<std::string>(trace().begin(), trace().begin() + end + 1);
    }

    [[nodiscard]] std::string builtInBundleURL() const {
        // lexically_normal removes "." and ".." parts from the package path, so the text matches
        // the normalised URL the runtime logs for main.jsbundle.
        return "file://" + (package() / "main.jsbundle").lexically_normal().string();
    }
};

struct LaunchOptionsCase : NamedCase {
    // std::nullopt makes launch receive a null dictionary, which differs from an empty one. The
    // trace prints "none" only for null.
    std::optional<nlohmann::json> options;
};

class LaunchWithOptionsTest : public LaunchTest, public ::testing::WithParamInterface<LaunchOptionsCase> {
protected:
    // The dictionary is built once per case, so the launch call and every expectation refer to the
    // same object; the second test compares the bridge's options to it by pointer.
    LaunchWithOptionsTest()
        : options_(GetParam().options ? NSDictionary::dictionaryWithJSON(*GetParam().options) : nullptr) {}

    const std::shared_ptr<NSDictionary> options_;
};

TEST_P(LaunchWithOptionsTest, EachStepRunsOnceInOrder) {
    ASSERT_TRUE(launch(options_));

    // The bridge line prints the options with dump(), which gives compact JSON with no spaces, or
    // "none" when there are no options.
    const std::vector<std::string> expected{
        "jsruntime: application prepared",
        "jsruntime: bridge created launchOptions=" + (options_ ? options_->contents().dump() : "none"),
        "jsruntime: bundle location " + builtInBundleURL(),
        "jsruntime: root view Velmora bridge=yes",
        "uikit: JSRootView background black",
        "uikit: window frame 0,0,390,844",
        "homeindicator: view controller created autoHidden=no",
        "uikit: HomeIndicatorViewController view JSRootView",
        "uikit: window rootViewController HomeIndicatorViewController",
        "uikit: window key and visible",
        "uikit: supported orientations 30",
        "analytics: configured",
        "messaging: in front of the application delegate",
        "avfoundation: category AVAudioSessionCategoryPlayback error-out=none",
        "usernotifications: delegate AppDelegate",
        std::string(launchReturned),
    };
    // ElementsAreArray needs the same lines in the same order and no extra ones, so a step that
    // runs twice, is skipped or moves fails here.
    EXPECT_THAT(launchRecord(), ElementsAreArray(expected));
    EXPECT_EQ(AnalyticsClient::configurations(), 1U);
    // The bridge is asserted non-null before setUps() is called, so a missing bridge aborts the
    // test rather than crashing it.
    const auto bridge = viewChainOf(appDelegate()).bridge;
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->setUps(), 1U);
}

// The options go to the bridge alone: the JavaScript application never gets
// them as its initial properties.
TEST_P(LaunchWithOptionsTest, BridgeGetsTheVeryOptionsAndTheRootViewNone) {
    ASSERT_TRUE(launch(options_));

    const auto chain = viewChainOf(appDelegate());
    ASSERT_NE(chain.bridge, nullptr);
    EXPECT_EQ(chain.bridge->launchOptions(), options_);
    EXPECT_EQ(chain.rootView->initialProperties(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Launch, LaunchWithOptionsTest,
    ::testing::Values(LaunchOptionsCase{{"None"}, std::nullopt},
                      LaunchOptionsCase{{"RemoteNotification"},
                                        nlohmann::json{{"UIApplicationLaunchOptionsRemoteNotificationKey",
                                                        {{"aps", {{"alert", "Welcome back"}}}}}}},
                      LaunchOptionsCase{{"URL"},
                                        nlohmann::json{{"UIApplicationLaunchOptionsURLKey", "velmora://episode/42"}}}),
    caseName);

// The hook is installed after boot(), so it only sees lines recorded from launch onward. It
// samples the window, the key window and the thread at the moment the bundle location is asked
// for.
TEST_F(LaunchTest, BundleLocationIsAskedWhileTheWindowIsNone) {
    boot();
    std::size_t asks = 0;
    bool windowWasNone = false;
    bool keyWindowWasNone = false;
    bool onMainThread = false;
    onTraceLine = [&](std::string_view line) {
        if (line.starts_with("jsruntime: bundle location")) {
            ++asks;
            windowWasNone = appDelegate()->window() == nullptr;
            keyWindowWasNone = UIApplication::sharedApplication()->keyWindow() == nullptr;
            onMainThread = MainQueue::isMainThread();
        }
    };

    ASSERT_TRUE(launch());

    EXPECT_EQ(asks, 1U);
    EXPECT_TRUE(windowWasNone);
    EXPECT_TRUE(keyWindowWasNone);
    EXPECT_TRUE(onMainThread);
}

TEST_F(LaunchTest, ChainStandsAsModulesExpectIt) {
    DeviceSettings settings;
    // A screen size other than 390x844 shows that the window frame follows the configured screen.
    settings.screen = {1024, 1366};
    // With the messaging part off the centre's delegate stays as launch left it.
    settings.messaging = false;
    boot(settings);
    ASSERT_TRUE(launch());

    const auto delegate = appDelegate();
    const auto chain = viewChainOf(delegate);
    ASSERT_NE(chain.window, nullptr);
    EXPECT_EQ(chain.window->frame(), (CGRect{{0, 0}, {1024, 1366}}));
    EXPECT_TRUE(chain.window->isKeyWindow());
    EXPECT_FALSE(chain.window->isHidden());

    // dynamic_pointer_cast gives null when the root controller has another type, so the ASSERT
    // stops the test before the member call.
    const auto controller = std::dynamic_pointer_cast<HomeIndicatorViewController>(chain.rootViewController);
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->prefersHomeIndicatorAutoHidden());

    ASSERT_NE(chain.rootView, nullptr);
    EXPECT_EQ(chain.rootView->backgroundColor(), UIColor::blackColor());
    EXPECT_EQ(chain.rootView->moduleName(), "Velmora");

    ASSERT_NE(chain.bridge, nullptr);
    EXPECT_EQ(chain.bridge->delegate(), delegate);
    EXPECT_EQ(UNUserNotificationCenter::currentNotificationCenter()->delegate(), delegate);

    // Once another window is key the host's is no longer, and the probe says so.
    const auto other = std::make_shared<UIWindow>(chain.window->frame());
    EXPECT_FALSE(other->isKeyWindow());
    other->makeKeyAndVisible();
    EXPECT_FALSE(chain.window->isKeyWindow());
    // Inspect records one "chain" line; ElementsAre requires exactly one, and it must report the
    // host's window as not key.
    perform(device_event::Inspect{});
    EXPECT_THAT(traceOf("chain"), ::testing::ElementsAre(::testing::HasSubstr(" key=no ")));
}

}  // namespace
