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
#include <string>

#include "foundation/NSData.h"
#include "foundation/NSError.h"
#include "foundation/NSObject.h"
#include "uikit/UIBackgroundFetchResult.h"
#include "usernotifications/UNNotificationResponse.h"

class NSDictionary;

struct PushEvent {
    enum class Kind { deviceToken, registrationError, remoteNotification, notificationResponse };

    Kind kind;
    std::shared_ptr<NSObject> received;
    FetchCompletionHandler completionHandler;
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

    // The body of the event as the JavaScript application receives it. The
    // token's text is made only here, when it is handed over.
    static std::string javaScriptEventBody(const PushEvent& event);

    // The latest events, at most recordedEvents of them, oldest first. A
    // finished notification's event no longer holds its handler.
    static constexpr std::size_t recordedEvents = 64;
    static const std::deque<PushEvent>& events();
    static void resetForTesting();
};
