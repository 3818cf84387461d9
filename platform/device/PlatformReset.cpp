#include "device/PlatformReset.h"

#include "avfoundation/AVAudioSession.h"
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

void resetPlatform(const DeviceSettings& settings) {
    MainQueue::discardPendingTasks();
    UIApplication::setSharedApplication(nullptr);
    NSBundle::resetForTesting();
    UNUserNotificationCenter::resetForTesting();
    AVAudioSession::resetForTesting();
    BundleUpdater::resetForTesting();
    OrientationLock::resetForTesting();
    PushNotifications::resetForTesting();
    AnalyticsClient::resetForTesting();
    RemoteMessaging::resetForTesting();

    // Faults are cleared before the configured ones go in, so none outlive the run that set them.
    PlatformFaults::reset();
    for (const auto fault : settings.faults) {
        PlatformFaults::inject(fault);
    }
    RemoteMessaging::setEnabled(settings.messaging);
    UIScreen::setMainScreenSize(settings.screen);
    // Without a package setting, the main bundle stays as its reset left it.
    if (settings.package) {
        NSBundle::setMainBundlePath(*settings.package);
    }
    MainQueue::adoptCurrentThreadAsMain();
}
