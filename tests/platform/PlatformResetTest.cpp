/*
 * Checks that ending a Device resets process-wide state, so that the next Device starts as a new
 * process would. One test checks that the main bundle path falls back to the executable's folder
 * after a run inside a package. The other takes each kind of leftover in turn. It runs one Device
 * that leaves the leftover behind and ends that Device. It then starts another Device with the
 * same settings and asks whether the state is back to its start.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "avfoundation/AVAudioSession.h"
#include "device/Device.h"
#include "foundation/NSBundle.h"
#include "foundation/PlatformFault.h"
#include "modules/AnalyticsClient.h"
#include "modules/BundleUpdater.h"
#include "modules/OrientationLock.h"
#include "modules/PushNotifications.h"
#include "modules/RemoteMessaging.h"
#include "uikit/MainQueue.h"
#include "uikit/UIApplication.h"
#include "uikit/UIScreen.h"
#include "usernotifications/UNUserNotificationCenter.h"

namespace {

// A run without a package setting finds the main bundle where a new process
// finds it, never in the package of the run before.
TEST(PlatformResetTest, MainBundleIsTheExecutablesFolderAgainOnceARunInAPackageEnds) {
    DeviceSettings inPackage;
    // Any existing folder can serve as the package here, since only the bundle path is compared.
    inPackage.package = std::filesystem::temp_directory_path();
    {
        const Device device(inPackage);
        EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), *inPackage.package);
    }

    // Without a package setting, the main bundle must be the folder of /proc/self/exe, the running
    // executable, and not the temporary folder from the run before.
    const Device withoutPackage(DeviceSettings{});
    EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

// Whatever one run leaves behind, the next run finds every stand-in as a new
// process does.
TEST(PlatformResetTest, NextRunFindsNothingTheRunBeforeLeft) {
    // The process id keeps the folder distinct between test processes; the folder is removed after
    // the last case.
    const auto package = std::filesystem::temp_directory_path() / ("velmora-reset-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(package);
    // main.jsbundle is the bundle URL expected once no update is installed; the empty
    // update.jsbundle is what one case installs as an update.
    std::ofstream(package / "main.jsbundle") << "AppRegistry.registerComponent(\"Velmora\", () => App);\n";
    std::ofstream(package / "update.jsbundle") << "";
    DeviceSettings settings;
    settings.package = package;
    const auto centreDelegate = std::make_shared<RemoteMessaging>();
    // A weak_ptr, so that watching one run's audio session does not keep the session alive into
    // the next run.
    std::weak_ptr<NSObject> previous;

    // leave runs inside the first Device. fresh runs inside the next Device and returns true when
    // that state is back to where it starts.
    struct Leftover {
        const char* name;
        std::function<void()> leave;
        std::function<bool()> fresh;
    };
    const Leftover leftovers[] = {
        {"a task still queued", [] { MainQueue::post([] {}); }, [] { return MainQueue::runUntilIdle() == 0; }},
        {"push events", [] { PushNotifications::didRegisterForRemoteNotificationsWithDeviceToken(nullptr); },
         [] { return PushNotifications::events().empty(); }},
        {"an orientation lock",
         [] {
             OrientationLock::lock(OrientationLock::Orientation::portrait);
             // Runs the main queue within the same run, so the lock is applied before the Device
             // ends; fresh expects the mask back at all orientations.
             MainQueue::runUntilIdle();
         },
         [] { return OrientationLock::currentMask() == UIInterfaceOrientationMaskAll; }},
        {"an installed update", [&] { BundleUpdater::installUpdate(package / "update.jsbundle"); },
         [&] { return BundleUpdater::bundleURL()->path() == package / "main.jsbundle"; }},
        {"a fault", [] { PlatformFaults::inject(PlatformFault::window); },
         [] { return !PlatformFaults::active(PlatformFault::window); }},
        {"a configured analytics client", [] { AnalyticsClient::configure(); },
         [] { return AnalyticsClient::configurations() == 0; }},
        {"the notification centre's delegate",
         [&] { UNUserNotificationCenter::currentNotificationCenter()->setDelegate(centreDelegate); },
         [] { return UNUserNotificationCenter::currentNotificationCenter()->delegate() == nullptr; }},
        {"the shared application", [] { UIApplication::setSharedApplication(std::make_shared<UIApplication>()); },
         [] { return UIApplication::sharedApplication() == nullptr; }},
        {"what the remote-messaging part received",
         [] {
             RemoteMessaging::shared()->applicationDidRegisterForRemoteNotificationsWithDeviceToken(nullptr, nullptr);
         },
         [] { return RemoteMessaging::shared()->receivedTokens().count == 0; }},
        {"the audio session", [&] { previous = AVAudioSession::sharedInstance(); }, [&] { return previous.expired(); }},
        {"the screen size",
         [] {
             UIScreen::setMainScreenSize({100, 200});
         },
         [] {
             // The next run's screen must report its starting bounds, not the 100 by 200 size set
             // in the run before.
             return UIScreen::mainScreen()->bounds() == CGRect{{0, 0}, {390, 844}};
         }},
    };
    // Each leftover gets its own pair of Devices. The inner scope ends run before next is made, so
    // the reset between them is what is tested.
    for (const auto& [name, leave, fresh] : leftovers) {
        SCOPED_TRACE(name);
        {
            const Device run(settings);
            leave();
        }
        const Device next(settings);
        // fresh reads the state while next is alive, so it sees what next started with.
        EXPECT_TRUE(fresh());
    }
    std::filesystem::remove_all(package);
}

}  // namespace
