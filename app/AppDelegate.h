#pragma once

// The application host. UIApplicationMain creates the one instance from the
// class name and makes it the application's delegate; the launch callback
// makes it the bridge's delegate and the notification centre's delegate too.
// It holds the window, and through it the whole view chain, for the life of
// the process. Every callback comes on the main thread; `window` may also be
// read from other threads once launch has returned.

#include <memory>

#include "foundation/ObjCClass.h"
#include "jsruntime/JSBridgeDelegate.h"
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIResponder.h"
#include "uikit/UIWindow.h"
#include "usernotifications/UNUserNotificationCenterDelegate.h"

class AppDelegate final : public ObjCClass<AppDelegate, UIResponder, UIApplicationDelegate, JSBridgeDelegate,
                                           UNUserNotificationCenterDelegate> {
public:
    bool applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>& application,
                                                  const std::shared_ptr<NSDictionary>& launchOptions) override;

    std::shared_ptr<NSURL> bundleURLForBridge(const std::shared_ptr<JSBridge>& bridge) override;

    UIInterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(
        const std::shared_ptr<UIApplication>& application, const std::shared_ptr<UIWindow>& window) override;

    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
        const std::shared_ptr<UIApplication>& application, const std::shared_ptr<NSData>& deviceToken) override;
    void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
        const std::shared_ptr<UIApplication>& application, const std::shared_ptr<NSDictionary>& userInfo,
        const FetchCompletionHandler& completionHandler) override;
    void applicationDidFailToRegisterForRemoteNotificationsWithError(const std::shared_ptr<UIApplication>& application,
                                                                     const std::shared_ptr<NSError>& error) override;

    void userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(
        const std::shared_ptr<UNUserNotificationCenter>& center,
        const std::shared_ptr<UNNotificationResponse>& response,
        const ResponseCompletionHandler& completionHandler) override;
    void userNotificationCenterWillPresentNotificationWithCompletionHandler(
        const std::shared_ptr<UNUserNotificationCenter>& center, const std::shared_ptr<UNNotification>& notification,
        const PresentationCompletionHandler& completionHandler) override;

    [[nodiscard]] const std::shared_ptr<UIWindow>& window() const override { return window_; }
    void setWindow(const std::shared_ptr<UIWindow>& window) override { window_ = window; }

private:
    std::shared_ptr<UIWindow> window_;
};
