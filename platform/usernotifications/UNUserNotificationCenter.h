#pragma once

// The application's notification centre. It refers to its delegate without
// holding it, asks the delegate only what the delegate implements, and counts
// how the completion handlers it hands out were called.

#include <cstddef>
#include <memory>
#include <vector>

#include "foundation/ObjCClass.h"
#include "usernotifications/UNNotification.h"
#include "usernotifications/UNNotificationPresentationOptions.h"
#include "usernotifications/UNNotificationResponse.h"
#include "usernotifications/UNUserNotificationCenterDelegate.h"

class UNUserNotificationCenter final : public ObjCClass<UNUserNotificationCenter, NSObject> {
public:
    // Yields none while the notification-center fault is injected.
    static std::shared_ptr<UNUserNotificationCenter> currentNotificationCenter();
    static void resetForTesting();

    [[nodiscard]] std::shared_ptr<UNUserNotificationCenterDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UNUserNotificationCenterDelegate>& delegate);

    // What the operating system delivers. Each returns what the completion
    // handler was called with before the delegate returned.
    std::vector<UNNotificationPresentationOptions> presentNotification(
        const std::shared_ptr<UNNotification>& notification);
    std::size_t deliverResponse(const std::shared_ptr<UNNotificationResponse>& response);

private:
    std::weak_ptr<UNUserNotificationCenterDelegate> delegate_;
};
