/*
 * Boots the device with one or more platform calls made to yield none or to refuse, launches, and
 * checks that the launch callback carries on past each failure and still returns true. For each
 * case the trace up to the return line must hold the listed steps, and an Inspect event afterwards
 * must describe the resulting window, controller, view and bridge in one chain line. Cases cover
 * each fault alone, one fault listed twice, a refusing audio category and every none-yielding
 * fault at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PlatformFault.h"
#include "support/DeviceFixture.h"
#include "support/NamedCase.h"
#include "support/TraceFilter.h"

namespace {

// The case's name comes first, in the NamedCase base, and names the test run.
struct FaultCase : NamedCase {
    // Injected before launch; a fault listed twice is kept as given.
    std::vector<PlatformFault> faults;
    // Lines that must appear once each and in this order: the fault, what
    // the later steps still did, and the return.
    std::vector<std::string> steps;
    // The whole chain line that Inspect must trace, without its prefix.
    std::string chain;
};

// A clean launch: the window spans the main screen's default 390 by 844 from the origin, is key
// and visible, and its controller's view has a bridge.
const std::string fullChain =
    "window=0,0,390,844 key=yes visible=yes rootViewController=HomeIndicatorViewController view=JSRootView "
    "module=Velmora "
    "background=black bridge=yes";
// With no window nothing further can be read, so every field reads none even when the controller
// and view were still made, as the Window case shows.
const std::string noChain =
    "window=none key=no visible=no rootViewController=none view=none module=none background=none bridge=none";
// The audio step's line when the session exists and accepts the category.
const std::string audio = "avfoundation: category AVAudioSessionCategoryPlayback error-out=none";
const std::string centre = "usernotifications: delegate AppDelegate";
// Ends the part of the trace that counts as the launch callback's own.
const std::string returned = "uikit: launch returned true";

class LaunchFaultTest : public DeviceFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LaunchFaultTest, LaterStepsStillRunAndLaunchReturnsTrue) {
    DeviceSettings settings;
    settings.faults = GetParam().faults;
    // Faults are set before boot, so they are active from the very first call of the launch.
    boot(settings);

    EXPECT_TRUE(launch());
    // The launch callback's lines, up to its return: work it queued may ask
    // the faulty call again afterwards.
    const auto returnedAt = positionOf(returned);
    // A negative position means the return line never appeared, and the slice below would then
    // make no sense.
    ASSERT_GE(returnedAt, 0);
    // Keeps the lines up to and including the return: with the return at index 9, that is the
    // first 10 lines.
    const auto launchLines = std::span(trace()).first(static_cast<std::size_t>(returnedAt) + 1);
    const auto& steps = GetParam().steps;
    // Other lines are filtered out first, so only the listed steps are compared against the
    // expected sequence.
    EXPECT_THAT(linesStartingWith(launchLines, std::vector<std::string_view>(steps.begin(), steps.end())),
                ::testing::ElementsAreArray(steps));

    // Asked after launch, so the chain reflects the settled state rather than a mid-launch one.
    perform(device_event::Inspect{});
    EXPECT_THAT(traceOf("chain"), ::testing::ElementsAre("chain: " + GetParam().chain));
}

// The steps run in a fixed order, bridge, root view, window, view controller, then analytics,
// audio and the notification centre, so each case lists its fault line where that step falls; a
// none window drops the key-and-visible line, a none root view leaves the controller without a
// view, a none controller leaves the window without a root, and a fault listed twice changes
// nothing, its line still appearing once.
INSTANTIATE_TEST_SUITE_P(
    Launch, LaunchFaultTest,
    ::testing::Values(
        FaultCase{
            {"Bridge"},
            {PlatformFault::bridge},
            {"jsruntime: bridge none (fault)", "jsruntime: root view Velmora bridge=none",
             "uikit: JSRootView background black", "uikit: window key and visible", "analytics: configured", audio,
             centre, returned},
            "window=0,0,390,844 key=yes visible=yes rootViewController=HomeIndicatorViewController view=JSRootView "
            "module=Velmora background=black bridge=none"},
        FaultCase{
            {"SameFaultTwice"},
            {PlatformFault::bridge, PlatformFault::bridge},
            {"jsruntime: bridge none (fault)", "jsruntime: root view Velmora bridge=none",
             "uikit: JSRootView background black", "uikit: window key and visible", "analytics: configured", audio,
             centre, returned},
            "window=0,0,390,844 key=yes visible=yes rootViewController=HomeIndicatorViewController view=JSRootView "
            "module=Velmora background=black bridge=none"},
        FaultCase{{"RootView"},
                  {PlatformFault::rootView},
                  {"jsruntime: root view none (fault)", "uikit: HomeIndicatorViewController view none",
                   "uikit: window rootViewController HomeIndicatorViewController", "uikit: window key and visible",
                   "analytics: configured", audio, centre, returned},
                  "window=0,0,390,844 key=yes visible=yes rootViewController=HomeIndicatorViewController view=none "
                  "module=none "
                  "background=none bridge=none"},
        FaultCase{
            {"Window"},
            {PlatformFault::window},
            {"uikit: window none (fault)", "homeindicator: view controller created autoHidden=no",
             "uikit: HomeIndicatorViewController view JSRootView", "analytics: configured", audio, centre, returned},
            noChain},
        FaultCase{
            {"ViewController"},
            {PlatformFault::viewController},
            {"homeindicator: view controller none (fault)", "uikit: window rootViewController none",
             "uikit: window key and visible", "analytics: configured", audio, centre, returned},
            "window=0,0,390,844 key=yes visible=yes rootViewController=none view=none module=none background=none "
            "bridge=none"},
        FaultCase{{"AudioSession"},
                  {PlatformFault::audioSession},
                  {"analytics: configured", "avfoundation: audio session none (fault)", centre, returned},
                  fullChain},
        FaultCase{{"NotificationCenter"},
                  {PlatformFault::notificationCenter},
                  {"analytics: configured", audio, "usernotifications: notification centre none (fault)", returned},
                  fullChain},
        FaultCase{{"AudioRefuses"},
                  {PlatformFault::audioRefuses},
                  {"analytics: configured",
                   "avfoundation: category AVAudioSessionCategoryPlayback refused error-out=none", centre, returned},
                  fullChain},
        FaultCase{{"EveryCallYieldsNone"},
                  {PlatformFault::bridge, PlatformFault::rootView, PlatformFault::window, PlatformFault::viewController,
                   PlatformFault::audioSession, PlatformFault::notificationCenter},
                  {"jsruntime: bridge none (fault)", "jsruntime: root view none (fault)", "uikit: window none (fault)",
                   "homeindicator: view controller none (fault)", "analytics: configured",
                   "avfoundation: audio session none (fault)", "usernotifications: notification centre none (fault)",
                   returned},
                  noChain}),
    caseName);

}  // namespace
