/*
 * Launch builds the JavaScript bridge with this object as its delegate, puts the bridge's root
 * view into a HomeIndicatorViewController inside a window the size of the main screen, and shows
 * it. It then configures analytics, asks the audio session for the playback category, and becomes
 * the notification centre's delegate. The later callbacks hold no logic of their own. Bundle
 * location goes to BundleUpdater, orientations go to OrientationLock, and push registration and
 * delivery go to PushNotifications. The window is stored through setWindow before it is made key
 * and visible.
 */
#include "AppDelegate.h"

#include "avfoundation/AVAudioSession.h"
#include "foundation/MessageToNone.h"
#include "jsruntime/JSBridge.h"
#include "jsruntime/JSRootView.h"
#include "jsruntime/JSRuntime.h"
#include "modules/AnalyticsClient.h"
#include "modules/BundleUpdater.h"
#include "modules/HomeIndicatorViewController.h"
#include "modules/OrientationLock.h"
#include "modules/PushNotifications.h"
#include "uikit/UIColor.h"
#include "uikit/UIScreen.h"
#include "usernotifications/UNUserNotificationCenter.h"

bool AppDelegate::applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>& application,
                                                           const std::shared_ptr<NSDictionary>& launchOptions) {
    // Runs first, before any bridge or view exists.
    JSRuntime::prepareApplication(application);

    // The bridge gets this object as its delegate, so its bundle location comes from
    // bundleURLForBridge below; the launch options pass through unchanged.
    const auto bridge = JSBridge::initWithDelegateLaunchOptions(self(), launchOptions);
    // The root view is created with no initial properties.
    const auto rootView = JSRootView::initWithBridgeModuleNameInitialProperties(bridge, "Velmora", nullptr);
    msgSend(rootView, &UIView::setBackgroundColor, UIColor::blackColor());

    // setWindow keeps the window in window_, and through it the root view controller and root
    // view, for as long as this object lives.
    setWindow(UIWindow::initWithFrame(msgSend(UIScreen::mainScreen(), &UIScreen::bounds)));
    const auto rootViewController = HomeIndicatorViewController::init();
    // The controller's view is the bridge's root view itself, which is how the bridge can later be
    // found from the window.
    msgSend(rootViewController, &UIViewController::setView, rootView);
    msgSend(window(), &UIWindow::setRootViewController, rootViewController);
    // Runs only after the root view controller is set, so the window becomes visible with its
    // content already attached.
    msgSend(window(), &UIWindow::makeKeyAndVisible);

    AnalyticsClient::configure();

    // A refused category leaves the session as it was; nothing here depends on it.
    msgSend(AVAudioSession::sharedInstance(), &AVAudioSession::setCategoryError, AVAudioSessionCategoryPlayback,
            nullptr);

    // From here on the two userNotificationCenter callbacks below reach this object.
    msgSend(UNUserNotificationCenter::currentNotificationCenter(), &UNUserNotificationCenter::setDelegate, self());
    // Launch reports success whatever the analytics and audio steps did.
    return true;
}

std::shared_ptr<NSURL> AppDelegate::bundleURLForBridge(const std::shared_ptr<JSBridge>&) {
    // Asked again on every request, so a bundle installed or discarded by BundleUpdater is seen on
    // the next one; the bridge argument is not used.
    return BundleUpdater::bundleURL();
}

UIInterfaceOrientationMask AppDelegate::applicationSupportedInterfaceOrientationsForWindow(
    const std::shared_ptr<UIApplication>&, const std::shared_ptr<UIWindow>&) {
    // Read on every query, so a lock or unlock through OrientationLock takes effect on the next
    // one; the window argument is not used.
    return OrientationLock::currentMask();
}

void AppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    const std::shared_ptr<UIApplication>&, const std::shared_ptr<NSData>& deviceToken) {
    // Handed on unchanged.
    PushNotifications::didRegisterForRemoteNotificationsWithDeviceToken(deviceToken);
}

void AppDelegate::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    const std::shared_ptr<UIApplication>&, const std::shared_ptr<NSDictionary>& userInfo,
    const FetchCompletionHandler& completionHandler) {
    // The completion handler goes to the module, which decides when to call it.
    PushNotifications::didReceiveRemoteNotificationFetchCompletionHandler(userInfo, completionHandler);
}

void AppDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(const std::shared_ptr<UIApplication>&,
                                                                              const std::shared_ptr<NSError>& error) {
    // Handed on unchanged.
    PushNotifications::didFailToRegisterForRemoteNotificationsWithError(error);
}

void AppDelegate::userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(
    const std::shared_ptr<UNUserNotificationCenter>&, const std::shared_ptr<UNNotificationResponse>& response,
    const ResponseCompletionHandler& completionHandler) {
    // The module sees the response before the centre is told it was handled.
    PushNotifications::didReceiveNotificationResponse(response);
    // Called once, synchronously, before returning.
    completionHandler();
}

void AppDelegate::userNotificationCenterWillPresentNotificationWithCompletionHandler(
    const std::shared_ptr<UNUserNotificationCenter>&, const std::shared_ptr<UNNotification>&,
    const PresentationCompletionHandler& completionHandler) {
    // Every notification arriving in the foreground is shown with badge, sound and alert, whatever
    // its content, and the answer is given synchronously.
    completionHandler(UNNotificationPresentationOptionBadge | UNNotificationPresentationOptionSound |
                      UNNotificationPresentationOptionAlert);
}
