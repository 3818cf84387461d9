/*
 * Gives the delegate's optional methods their default bodies. Launch reports success, orientation
 * allows every orientation, the three remote-notification callbacks do nothing, and the window
 * property holds nothing.
 */
#include "uikit/UIApplicationDelegate.h"

#include "uikit/UIWindow.h"

bool UIApplicationDelegate::applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>&,
                                                                     const std::shared_ptr<NSDictionary>&) {
    return true;
}

UIInterfaceOrientationMask UIApplicationDelegate::applicationSupportedInterfaceOrientationsForWindow(
    const std::shared_ptr<UIApplication>&, const std::shared_ptr<UIWindow>&) {
    return UIInterfaceOrientationMaskAll;
}

void UIApplicationDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    const std::shared_ptr<UIApplication>&, const std::shared_ptr<NSData>&) {}

void UIApplicationDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(
    const std::shared_ptr<UIApplication>&, const std::shared_ptr<NSError>&) {}

void UIApplicationDelegate::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    const std::shared_ptr<UIApplication>&, const std::shared_ptr<NSDictionary>&, const FetchCompletionHandler&) {}

const std::shared_ptr<UIWindow>& UIApplicationDelegate::window() const {
    // A static null pointer lets window() return a reference that stays valid after the call.
    // Because setWindow discards its argument, a delegate that keeps a window must override both.
    static const std::shared_ptr<UIWindow> none;
    return none;
}

void UIApplicationDelegate::setWindow(const std::shared_ptr<UIWindow>&) {}
