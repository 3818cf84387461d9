#include "uikit/UIApplication.h"

#include "foundation/Trace.h"
#include "uikit/UIWindow.h"

namespace {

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
    bool launched = true;
    if (delegate_ && delegate_->respondsToSelector(UIApplicationDelegate::didFinishLaunchingSelector)) {
        launched = delegate_->applicationDidFinishLaunchingWithOptions(self(), launchOptions);
    }
    Trace::line("uikit", launched ? "launch returned true" : "launch returned false");
    return launched;
}

UIInterfaceOrientationMask UIApplication::supportedInterfaceOrientationsForWindow(
    const std::shared_ptr<UIWindow>& window) {
    if (delegate_ && delegate_->respondsToSelector(UIApplicationDelegate::supportedOrientationsSelector)) {
        return delegate_->applicationSupportedInterfaceOrientationsForWindow(self(), window);
    }
    return UIInterfaceOrientationMaskAll;
}

const std::shared_ptr<UIApplicationDelegate>& UIApplication::remoteNotificationReceiver() const {
    return front_ ? front_ : delegate_;
}

void UIApplication::deliverDeviceToken(const std::shared_ptr<NSData>& deviceToken) {
    const auto& receiver = remoteNotificationReceiver();
    if (receiver && receiver->respondsToSelector(UIApplicationDelegate::didRegisterSelector)) {
        receiver->applicationDidRegisterForRemoteNotificationsWithDeviceToken(self(), deviceToken);
    }
}

void UIApplication::deliverRegistrationError(const std::shared_ptr<NSError>& error) {
    const auto& receiver = remoteNotificationReceiver();
    if (receiver && receiver->respondsToSelector(UIApplicationDelegate::didFailToRegisterSelector)) {
        receiver->applicationDidFailToRegisterForRemoteNotificationsWithError(self(), error);
    }
}

void UIApplication::deliverRemoteNotification(const std::shared_ptr<NSDictionary>& userInfo,
                                              const FetchCompletionHandler& completionHandler) {
    const auto& receiver = remoteNotificationReceiver();
    if (receiver && receiver->respondsToSelector(UIApplicationDelegate::didReceiveRemoteNotificationSelector)) {
        receiver->applicationDidReceiveRemoteNotificationFetchCompletionHandler(self(), userInfo, completionHandler);
    }
}
