/*
 * Checks the host's supported-orientations answer against OrientationLock. lock and unlock only
 * post a change to the main queue, so the host keeps its old answer until MainQueue::runUntilIdle
 * runs it. hostAnswer calls the delegate directly with any application and window. frameworkAnswer
 * asks the shared application for its key window, which is how the framework asks. The tests cover
 * launch, each lock, the order of queued changes, answers for foreign or null windows, a direct
 * call matching the framework's answer, reload, and a check that every recorded answer is a known
 * mask.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "device/ViewChain.h"
#include "modules/OrientationLock.h"
#include "support/DeviceFixture.h"
#include "support/NamedCase.h"
#include "uikit/MainQueue.h"
#include "uikit/UIWindow.h"

namespace {

using Orientation = OrientationLock::Orientation;

// The masks the lock table pairs with an orientation, plus 30, which launch reports and which
// equals UIInterfaceOrientationMaskAll. Zero is not in the set.
const std::set<UIInterfaceOrientationMask> allowedMasks{30, 2, 4, 24, 16, 8, 26};

class OrientationTest : public DeviceFixture {
protected:
    // The host's answer for the given window.
    [[nodiscard]] UIInterfaceOrientationMask hostAnswer(const std::shared_ptr<UIApplication>& application,
                                                        const std::shared_ptr<UIWindow>& window) const {
        // The application and window are passed on unchanged, so tests can hand in other objects
        // or null.
        return appDelegate()->applicationSupportedInterfaceOrientationsForWindow(application, window);
    }

    [[nodiscard]] static UIInterfaceOrientationMask frameworkAnswer() {
        const auto application = UIApplication::sharedApplication();
        return application->supportedInterfaceOrientationsForWindow(application->keyWindow());
    }
};

TEST_F(OrientationTest, AllOrientationsBeforeAnyLockAndDuringLaunch) {
    boot();
    EXPECT_EQ(hostAnswer(UIApplication::sharedApplication(), nullptr), UIInterfaceOrientationMaskAll);
    std::vector<UIInterfaceOrientationMask> duringLaunch;
    // The hook runs on every trace line during launch, so duringLaunch samples the host's answer
    // at each step.
    onTraceLine = [&](std::string_view) {
        duringLaunch.push_back(hostAnswer(UIApplication::sharedApplication(), nullptr));
    };

    ASSERT_TRUE(launch());

    // The hook captures the local vector by reference, so it is cleared before the checks that
    // follow.
    onTraceLine = nullptr;
    EXPECT_FALSE(duringLaunch.empty());
    EXPECT_THAT(duringLaunch, ::testing::Each(UIInterfaceOrientationMaskAll));
    EXPECT_THAT(trace(), ::testing::Contains("uikit: supported orientations 30"));
    EXPECT_EQ(frameworkAnswer(), UIInterfaceOrientationMaskAll);
}

struct LockCase : NamedCase {
    Orientation orientation;
    UIInterfaceOrientationMask mask;
};

class OrientationLockTest : public OrientationTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(OrientationLockTest, HostAnswersTheLockedMaskThenAllAfterUnlock) {
    ASSERT_TRUE(launch());
    const auto application = UIApplication::sharedApplication();
    const auto mask = GetParam().mask;

    OrientationLock::lock(GetParam().orientation);
    // The lock is only posted, so until the queue runs the host still answers all orientations.
    EXPECT_EQ(hostAnswer(application, application->keyWindow()), UIInterfaceOrientationMaskAll);
    MainQueue::runUntilIdle();

    EXPECT_EQ(hostAnswer(application, application->keyWindow()), mask);
    EXPECT_EQ(frameworkAnswer(), mask);
    // The framework must ask for orientations after the lock module records its new mask, so the
    // "supported orientations" line sits later in the trace.
    const auto asked = positionOf("uikit: supported orientations " + std::to_string(mask));
    EXPECT_GT(asked, positionOf("orientation: mask " + std::to_string(mask)));

    OrientationLock::unlock();
    MainQueue::runUntilIdle();
    EXPECT_EQ(hostAnswer(application, application->keyWindow()), UIInterfaceOrientationMaskAll);
    // Changes posted before the queue runs take effect in the order they were made.
    OrientationLock::unlock();
    OrientationLock::lock(GetParam().orientation);
    MainQueue::runUntilIdle();
    EXPECT_EQ(hostAnswer(application, application->keyWindow()), mask);
    // Locking and then unlocking in one batch ends unlocked, because the queue applies the last
    // change last.
    OrientationLock::lock(GetParam().orientation);
    OrientationLock::unlock();
    MainQueue::runUntilIdle();
    EXPECT_EQ(hostAnswer(application, application->keyWindow()), UIInterfaceOrientationMaskAll);
}

INSTANTIATE_TEST_SUITE_P(Locks, OrientationLockTest,
                         ::testing::Values(LockCase{{"Portrait"}, Orientation::portrait, 2},
                                           LockCase{{"PortraitUpsideDown"}, Orientation::portraitUpsideDown, 4},
                                           LockCase{{"Landscape"}, Orientation::landscape, 24},
                                           LockCase{{"LandscapeLeft"}, Orientation::landscapeLeft, 16},
                                           LockCase{{"LandscapeRight"}, Orientation::landscapeRight, 8},
                                           LockCase{{"AllButUpsideDown"}, Orientation::allButUpsideDown, 26}),
                         caseName);

TEST_F(OrientationTest, SameAnswerForAnyWindowAndApplication) {
    ASSERT_TRUE(launch());
    perform(device_event::Lock{Orientation::landscape});
    const auto application = UIApplication::sharedApplication();

    const std::vector<std::shared_ptr<UIApplication>> applications{application, std::make_shared<UIApplication>(),
                                                                   nullptr};
    const std::vector<std::shared_ptr<UIWindow>> windows{
        application->keyWindow(), std::make_shared<UIWindow>(CGRect{{0, 0}, {320, 480}}), nullptr};
    // Three applications by three windows, including a new object and null of each; all nine calls
    // must give the landscape mask.
    for (const auto& anyApplication : applications) {
        for (const auto& window : windows) {
            EXPECT_EQ(hostAnswer(anyApplication, window), UIInterfaceOrientationMaskLandscape);
        }
    }
}

TEST_F(OrientationTest, AdPackageDirectCallMatchesTheFramework) {
    ASSERT_TRUE(launch());
    const std::vector<DeviceEvent::Action> changes{device_event::Lock{Orientation::portrait},
                                                   device_event::Lock{Orientation::landscapeRight},
                                                   device_event::Unlock{}};

    // An ad package asks first, then calls with the key window, or the
    // delegate's window when there is no key window.
    const auto adPackageAnswer = [] {
        const auto application = UIApplication::sharedApplication();
        const auto& delegate = application->delegate();
        // The ad package checks the selector before calling, so the delegate must report that it
        // responds to it.
        EXPECT_TRUE(delegate->respondsToSelector(UIApplicationDelegate::supportedOrientationsSelector));
        const auto window = application->keyWindow() ? application->keyWindow() : delegate->window();
        return delegate->applicationSupportedInterfaceOrientationsForWindow(application, window);
    };
    EXPECT_EQ(adPackageAnswer(), frameworkAnswer());
    for (const auto& change : changes) {
        perform(change);
        EXPECT_EQ(adPackageAnswer(), frameworkAnswer());
    }
}

TEST_F(OrientationTest, ReloadKeepsTheLock) {
    ASSERT_TRUE(launch());
    perform(device_event::Lock{Orientation::landscapeLeft});

    perform(device_event::Reload{});

    // Two set-ups show that the bridge really reloaded, and the lock set before the reload still
    // holds afterward.
    EXPECT_EQ(viewChainOf(appDelegate()).bridge->setUps(), 2U);
    EXPECT_EQ(frameworkAnswer(), UIInterfaceOrientationMaskLandscapeLeft);
}

TEST_F(OrientationTest, EveryAnswerIsAnAllowedMaskNeverZero) {
    ASSERT_TRUE(launch());
    for (const auto orientation :
         {Orientation::portrait, Orientation::portraitUpsideDown, Orientation::landscape, Orientation::landscapeLeft,
          Orientation::landscapeRight, Orientation::allButUpsideDown}) {
        // Each orientation adds one lock, an Orientations probe and a reload, so every lock is
        // checked both by the framework and through the probe.
        perform(device_event::Lock{orientation});
        perform(device_event::Orientations{});
        perform(device_event::Reload{});
    }
    perform(device_event::Unlock{});
    perform(device_event::Orientations{});

    std::vector<UIInterfaceOrientationMask> answers;
    for (const auto& line : trace()) {
        // "uikit: supported orientations " lines are the framework asking; "orientations: " lines
        // come from the Orientations event's probe.
        for (const std::string_view prefix : {"uikit: supported orientations ", "orientations: "}) {
            if (line.starts_with(prefix)) {
                answers.push_back(std::stoull(line.substr(prefix.size())));
            }
        }
    }
    // 1 + 2 * 6 + 2 = 15 answers: one from launch, two for each of the six locks, and two after
    // the unlock.
    EXPECT_EQ(answers.size(), 1U + 2U * 6U + 2U);
    for (const auto answer : answers) {
        // Streaming the answer names the offending value when the check fails.
        EXPECT_TRUE(allowedMasks.contains(answer)) << answer;
    }
}

}  // namespace
