/*
 * Holds the process's shared application in a function-local static and forwards each system event
 * to a delegate through msgSendIfResponds. Its result is used through value_or, so launch falls
 * back to true and orientation to UIInterfaceOrientationMaskAll. The three remote-notification
 * deliveries go to the module placed in front when one is set, otherwise to the delegate; their
 * results are discarded because these callbacks return nothing.
 */
#include "uikit/UIApplication.h"

#include "foundation/OptionalMethod.h"
#include "foundation/Trace.h"
#include "uikit/UIWindow.h"

namespace {

// The static starts empty, so sharedApplication returns null until setSharedApplication has been
// called.
std::shared_ptr<UIApplication>& sharedSlot() {
    static std::shared_ptr<UIApplication> application;
    return application;
}

}  // namespace

std::shared_ptr<UIApplication> UIApplication::sharedApplication() {
    return sharedSlot();
}

void UIApplication::setSharedApplication(const std::shared_ptr<UIApplication>& application) {
    sharedSlot() = application;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): the platform sends it to the application
void UIApplication::registerForRemoteNotifications() {
    Trace::line("uikit", "remote notification registration requested");
}

bool UIApplication::finishLaunching(const std::shared_ptr<NSDictionary>& launchOptions) {
    // A delegate without the launch method counts as launched, and the trace then reads "launch
    // returned true".
    const bool launched =
        msgSendIfResponds(delegate_, UIApplicationDelegate::didFinishLaunchingSelector,
                          &UIApplicationDelegate::applicationDidFinishLaunchingWithOptions, self(), launchOptions)
            .value_or(true);
    Trace::line("uikit", launched ? "launch returned true" : "launch returned false");
    return launched;
}

UIInterfaceOrientationMask UIApplication::supportedInterfaceOrientationsForWindow(
    const std::shared_ptr<UIWindow>& window) {
    return msgSendIfResponds(delegate_, UIApplicationDelegate::supportedOrientationsSelector,
                             &UIApplicationDelegate::applicationSupportedInterfaceOrientationsForWindow, self(), window)
        .value_or(UIInterfaceOrientationMaskAll);
}

const std::shared_ptr<UIApplicationDelegate>& UIApplication::remoteNotificationReceiver() const {
    // Only the three remote-notification deliveries use this receiver. Launch and orientation
    // always go to delegate_, even while front_ is set.
    return front_ ? front_ : delegate_;
}

void UIApplication::deliverDeviceToken(const std::shared_ptr<NSData>& deviceToken) {
    msgSendIfResponds(remoteNotificationReceiver(), UIApplicationDelegate::didRegisterSelector,
                      &UIApplicationDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken, self(),
                      deviceToken);
}

void UIApplication::deliverRegistrationError(const std::shared_ptr<NSError>& error) {
    msgSendIfResponds(remoteNotificationReceiver(), UIApplicationDelegate::didFailToRegisterSelector,
                      &UIApplicationDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError, self(),
                      error);
}

void UIApplication::deliverRemoteNotification(const std::shared_ptr<NSDictionary>& userInfo,
                                              const FetchCompletionHandler& completionHandler) {
    // The completion handler is passed on as it is; nothing here calls it.
    msgSendIfResponds(remoteNotificationReceiver(), UIApplicationDelegate::didReceiveRemoteNotificationSelector,
                      &UIApplicationDelegate::applicationDidReceiveRemoteNotificationFetchCompletionHandler, self(),
                      userInfo, completionHandler);
}
