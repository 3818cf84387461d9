/*
 * Puts one shared RemoteMessaging object in front of the application delegate for the
 * remote-notification callbacks and, once launching has finished, in front of the notification
 * centre's delegate. standInFrontIfEnabled does the placement on the application, unless the part
 * is disabled, and posts afterLaunch to the main queue. afterLaunch registers for remote
 * notifications, keeps a weak reference to the centre's existing delegate and installs itself in
 * its place. Each callback records what it needs and forwards through msgSendIfResponds, only when
 * the delegate behind responds to that selector. The enabled flag and the shared object are
 * process-wide, and resetForTesting restores both.
 */
#include "modules/RemoteMessaging.h"

#include <string>

#include "foundation/MessageToNone.h"
#include "foundation/OptionalMethod.h"
#include "foundation/Trace.h"
#include "uikit/MainQueue.h"
#include "uikit/UIApplication.h"
#include "usernotifications/UNUserNotificationCenter.h"

namespace {

struct MessagingState {
    bool enabled = true;
    // Created together with the state, so shared() returns the same object until a reset replaces
    // it.
    std::shared_ptr<RemoteMessaging> shared = std::make_shared<RemoteMessaging>();
};

MessagingState& state() {
    static MessagingState messaging;
    return messaging;
}

// The delegate the framework would call without this part in front.
std::shared_ptr<UIApplicationDelegate> delegateBehind(const std::shared_ptr<UIApplication>& application) {
    return msgSend(application, &UIApplication::delegate);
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
    // The flag is read only here, so setEnabled must be called before this to have any effect.
    if (!state().enabled) {
        Trace::line("messaging", "off");
        return;
    }
    msgSend(UIApplication::sharedApplication(), &UIApplication::placeInFrontOfDelegate, shared());
    Trace::line("messaging", "in front of the application delegate");
    MainQueue::post(
        [part = std::weak_ptr<RemoteMessaging>(shared())] { msgSend(part.lock(), &RemoteMessaging::afterLaunch); });
}

void RemoteMessaging::afterLaunch() {
    msgSend(UIApplication::sharedApplication(), &UIApplication::registerForRemoteNotifications);
    const auto center = UNUserNotificationCenter::currentNotificationCenter();
    // Read before setDelegate so that the previous delegate is kept. It is held weakly, so this
    // part does not keep it alive; once it is gone, the forwarding lock yields none.
    centerDelegate_ = msgSend(center, &UNUserNotificationCenter::delegate);
    msgSend(center, &UNUserNotificationCenter::setDelegate, self());
}

void RemoteMessaging::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    const std::shared_ptr<UIApplication>& application, const std::shared_ptr<NSData>& deviceToken) {
    // Recorded before forwarding, so receivedTokens sees the token even when the delegate behind
    // does not implement this callback.
    receivedTokens_.record(deviceToken);
    Trace::line("messaging", "device token received");
    msgSendIfResponds(delegateBehind(application), didRegisterSelector,
                      &UIApplicationDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken, application,
                      deviceToken);
}

void RemoteMessaging::applicationDidFailToRegisterForRemoteNotificationsWithError(
    const std::shared_ptr<UIApplication>& application, const std::shared_ptr<NSError>& error) {
    // Recorded first for the same reason as tokens: the count grows whether or not the delegate
    // behind answers.
    receivedErrors_.record(error);
    Trace::line("messaging", "registration error received");
    msgSendIfResponds(delegateBehind(application), didFailToRegisterSelector,
                      &UIApplicationDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError, application,
                      error);
}

void RemoteMessaging::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    const std::shared_ptr<UIApplication>& application, const std::shared_ptr<NSDictionary>& userInfo,
    const FetchCompletionHandler& completionHandler) {
    // Wraps the caller's handler so that each fetch result is traced before it is passed on. The
    // delegate behind receives the wrapper, not the original.
    const FetchCompletionHandler ownHandler([completionHandler](UIBackgroundFetchResult result) {
        Trace::line("messaging", "fetch result " + std::string(nameOf(result)));
        completionHandler(result);
    });
    msgSendIfResponds(delegateBehind(application), didReceiveRemoteNotificationSelector,
                      &UIApplicationDelegate::applicationDidReceiveRemoteNotificationFetchCompletionHandler,
                      application, userInfo, ownHandler);
}

void RemoteMessaging::userNotificationCenterWillPresentNotificationWithCompletionHandler(
    const std::shared_ptr<UNUserNotificationCenter>& center, const std::shared_ptr<UNNotification>& notification,
    const PresentationCompletionHandler& completionHandler) {
    // The presentation handler is passed on unchanged, and nothing is recorded.
    msgSendIfResponds(
        centerDelegate_.lock(), willPresentSelector,
        &UNUserNotificationCenterDelegate::userNotificationCenterWillPresentNotificationWithCompletionHandler, center,
        notification, completionHandler);
}

void RemoteMessaging::userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(
    const std::shared_ptr<UNUserNotificationCenter>& center, const std::shared_ptr<UNNotificationResponse>& response,
    const ResponseCompletionHandler& completionHandler) {
    // The response handler is passed on unchanged to the centre's previous delegate, if it still
    // exists.
    msgSendIfResponds(
        centerDelegate_.lock(), didReceiveResponseSelector,
        &UNUserNotificationCenterDelegate::userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler,
        center, response, completionHandler);
}
