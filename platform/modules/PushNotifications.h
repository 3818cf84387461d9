#pragma once

// The push-notification module. Its class-level handlers take what the
// operating system gave the application and turn it into events for the
// JavaScript application; the latest of them are kept here in arrival order,
// so that a long run does not hold on to all it ever received. It owns each
// fetch completion handler until the JavaScript application finishes that
// notification, oldest first. Main thread.

#include <cstddef>
#include <deque>
#include <memory>
#include <variant>

#include "foundation/NSData.h"
#include "foundation/NSError.h"
#include "foundation/NSObject.h"
#include "uikit/UIBackgroundFetchResult.h"
#include "usernotifications/UNNotificationResponse.h"

class NSDictionary;

namespace push_event {

struct DeviceToken {
    std::shared_ptr<NSData> token;
};
struct RegistrationError {
    std::shared_ptr<NSError> error;
};
struct RemoteNotification {
    std::shared_ptr<NSDictionary> userInfo;
    FetchCompletionHandler completionHandler;
};
struct NotificationResponse {
    std::shared_ptr<UNNotificationResponse> response;
};

}  // namespace push_event

struct PushEvent {
    using Received = std::variant<push_event::DeviceToken, push_event::RegistrationError,
                                  push_event::RemoteNotification, push_event::NotificationResponse>;

    Received received;
};

class PushNotifications {
public:
    static void didRegisterForRemoteNotificationsWithDeviceToken(const std::shared_ptr<NSData>& deviceToken);
    static void didFailToRegisterForRemoteNotificationsWithError(const std::shared_ptr<NSError>& error);
    static void didReceiveRemoteNotificationFetchCompletionHandler(const std::shared_ptr<NSDictionary>& userInfo,
                                                                   const FetchCompletionHandler& completionHandler);
    static void didReceiveNotificationResponse(const std::shared_ptr<UNNotificationResponse>& response);

    // The JavaScript application finishes the oldest notification whose
    // handler is still held; false when none is.
    static bool finishOldestNotification(UIBackgroundFetchResult result);

    // The latest events, at most recordedEvents of them, oldest first. A
    // finished notification's event no longer holds its handler.
    static constexpr std::size_t recordedEvents = 64;
    static const std::deque<PushEvent>& events();
    static void resetForTesting();
};
