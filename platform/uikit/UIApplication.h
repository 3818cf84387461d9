#pragma once

// The application object. The operating system creates it, gives it its
// delegate and delivers its events through it; one exists per process, on
// the main thread. A platform module may stand in front of the delegate for
// the remote-notification callbacks: the framework's call then reaches that
// module first, and the module passes it on to the delegate.

#include <memory>

#include "foundation/NSData.h"
#include "foundation/NSError.h"
#include "foundation/ObjCClass.h"
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIBackgroundFetchResult.h"
#include "uikit/UIInterfaceOrientationMask.h"
#include "uikit/UIResponder.h"

class NSDictionary;
class UIWindow;

class UIApplication final : public ObjCClass<UIApplication, UIResponder> {
public:
    static std::shared_ptr<UIApplication> sharedApplication();
    static void setSharedApplication(const std::shared_ptr<UIApplication>& application);

    [[nodiscard]] const std::shared_ptr<UIApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(const std::shared_ptr<UIApplicationDelegate>& delegate) { delegate_ = delegate; }

    [[nodiscard]] std::shared_ptr<UIWindow> keyWindow() const { return keyWindow_.lock(); }
    void setKeyWindow(const std::shared_ptr<UIWindow>& window) { keyWindow_ = window; }

    void registerForRemoteNotifications();

    void placeInFrontOfDelegate(const std::shared_ptr<UIApplicationDelegate>& front) { front_ = front; }

    // What the operating system delivers.
    bool finishLaunching(const std::shared_ptr<NSDictionary>& launchOptions);
    UIInterfaceOrientationMask supportedInterfaceOrientationsForWindow(const std::shared_ptr<UIWindow>& window);
    void deliverDeviceToken(const std::shared_ptr<NSData>& deviceToken);
    void deliverRegistrationError(const std::shared_ptr<NSError>& error);
    void deliverRemoteNotification(const std::shared_ptr<NSDictionary>& userInfo,
                                   const FetchCompletionHandler& completionHandler);

private:
    [[nodiscard]] const std::shared_ptr<UIApplicationDelegate>& remoteNotificationReceiver() const;

    std::shared_ptr<UIApplicationDelegate> delegate_;
    std::shared_ptr<UIApplicationDelegate> front_;
    std::weak_ptr<UIWindow> keyWindow_;
};
