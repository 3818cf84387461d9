#include "modules/RemoteMessaging.h"

#include <string>

#include "foundation/Trace.h"
#include "uikit/MainQueue.h"
#include "uikit/UIApplication.h"
#include "usernotifications/UNUserNotificationCenter.h"

namespace {

struct MessagingState {
    bool enabled = true;
    std::shared_ptr<RemoteMessaging> shared = std::make_shared<RemoteMessaging>();
};

MessagingState& state() {
    static MessagingState messaging;
    return messaging;
}

// The delegate the framework would call without this part in front.
std::shared_ptr<UIApplicationDelegate> applicationDelegateOf(const std::shared_ptr<UIApplication>& application,
                                                             SEL selector) {
    const auto& delegate = application ? application->delegate() : nullptr;
    return delegate && delegate->respondsToSelector(selector) ? delegate : nullptr;
}

}  // namespace

const std::shared_ptr<RemoteMessaging>& RemoteMessaging::shared() {
    return state().shared;
}

void RemoteMessaging::setEnabled(bool enabled) {
    state().enabled = enabled;
}

void RemoteMessaging::resetForTesting() {
    state() = MessagingState{};
}

void RemoteMessaging::standInFrontIfEnabled() {
    if (!state().enabled) {
        Trace::line("messaging", "off");
        return;
    }
    if (const auto application = UIApplication::sharedApplication()) {
        application->placeInFrontOfDelegate(shared());
        Trace::line("messaging", "in front of the application delegate");
    }
    MainQueue::post([messaging = std::weak_ptr<RemoteMessaging>(shared())] {
        if (const auto part = messaging.lock()) {
            part->afterLaunch();
        }
    });
}

void RemoteMessaging::afterLaunch() {
    if (const auto application = UIApplication::sharedApplication()) {
        application->registerForRemoteNotifications();
    }
    const auto center = UNUserNotificationCenter::currentNotificationCenter();
    if (!center || center->delegate() == shared()) {
        return;
    }
    centerDelegate_ = center->delegate();
    center->setDelegate(shared());
}

void RemoteMessaging::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    const std::shared_ptr<UIApplication>& application, const std::shared_ptr<NSData>& deviceToken) {
    receivedTokens_.push_back(deviceToken);
    Trace::line("messaging", "device token received");
    if (const auto delegate = applicationDelegateOf(application, didRegisterSelector)) {
        delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(application, deviceToken);
    }
}

void RemoteMessaging::applicationDidFailToRegisterForRemoteNotificationsWithError(
    const std::shared_ptr<UIApplication>& application, const std::shared_ptr<NSError>& error) {
    receivedErrors_.push_back(error);
    Trace::line("messaging", "registration error received");
    if (const auto delegate = applicationDelegateOf(application, didFailToRegisterSelector)) {
        delegate->applicationDidFailToRegisterForRemoteNotificationsWithError(application, error);
    }
}

void RemoteMessaging::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    const std::shared_ptr<UIApplication>& application, const std::shared_ptr<NSDictionary>& userInfo,
    const FetchCompletionHandler& completionHandler) {
    const auto delegate = applicationDelegateOf(application, didReceiveRemoteNotificationSelector);
    if (!delegate) {
        completionHandler(UIBackgroundFetchResult::noData);
        return;
    }
    // The operating system's handler must hear of this delivery once at most,
    // however often the part's own handler is called.
    const FetchCompletionHandler ownHandler(
        [completionHandler, done = std::make_shared<bool>(false)](UIBackgroundFetchResult result) {
            if (*done) {
                return;
            }
            *done = true;
            Trace::line("messaging", "fetch result " + std::string(nameOf(result)));
            completionHandler(result);
        });
    delegate->applicationDidReceiveRemoteNotificationFetchCompletionHandler(application, userInfo, ownHandler);
}

void RemoteMessaging::userNotificationCenterWillPresentNotificationWithCompletionHandler(
    const std::shared_ptr<UNUserNotificationCenter>& center, const std::shared_ptr<UNNotification>& notification,
    const PresentationCompletionHandler& completionHandler) {
    const auto delegate = centerDelegate_.lock();
    if (!delegate || !delegate->respondsToSelector(willPresentSelector)) {
        completionHandler(UNNotificationPresentationOptionNone);
        return;
    }
    delegate->userNotificationCenterWillPresentNotificationWithCompletionHandler(center, notification,
                                                                                 completionHandler);
}

void RemoteMessaging::userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(
    const std::shared_ptr<UNUserNotificationCenter>& center, const std::shared_ptr<UNNotificationResponse>& response,
    const ResponseCompletionHandler& completionHandler) {
    const auto delegate = centerDelegate_.lock();
    if (!delegate || !delegate->respondsToSelector(didReceiveResponseSelector)) {
        completionHandler();
        return;
    }
    delegate->userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(center, response,
                                                                                        completionHandler);
}
