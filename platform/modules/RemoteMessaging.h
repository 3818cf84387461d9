#pragma once

// The analytics client's remote-messaging part. Once configured (a setting,
// on by default) it stands in front of the application delegate for the
// remote-notification callbacks: it hands tokens and errors to its own
// receivers first, and gives each delivery a completion handler of its own.
// Once launching has finished it asks the application to register for remote
// notifications and stands in front of the application delegate as the
// notification centre's delegate. It passes every callback on to the
// delegate it stands in front of, never back through the centre, and only
// what that delegate implements, as the framework would. Main thread.

#include <cstddef>
#include <memory>

#include "foundation/NSObject.h"
#include "foundation/ObjCClass.h"
#include "uikit/UIApplicationDelegate.h"
#include "usernotifications/UNUserNotificationCenterDelegate.h"

class RemoteMessaging final
    : public ObjCClass<RemoteMessaging, NSObject, UIApplicationDelegate, UNUserNotificationCenterDelegate> {
public:
    // What the part keeps of the objects of one kind that it received: the
    // latest and how many, so that a long run holds one object, not all.
    template <class T>
    struct Received {
        std::shared_ptr<T> latest;
        std::size_t count = 0;

        void record(const std::shared_ptr<T>& object) {
            latest = object;
            ++count;
        }
    };

    static const std::shared_ptr<RemoteMessaging>& shared();
    static void standInFrontIfEnabled();
    static void setEnabled(bool enabled);
    static void resetForTesting();

    [[nodiscard]] const Received<NSData>& receivedTokens() const { return receivedTokens_; }
    [[nodiscard]] const Received<NSError>& receivedErrors() const { return receivedErrors_; }

    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
        const std::shared_ptr<UIApplication>& application, const std::shared_ptr<NSData>& deviceToken) override;
    void applicationDidFailToRegisterForRemoteNotificationsWithError(const std::shared_ptr<UIApplication>& application,
                                                                     const std::shared_ptr<NSError>& error) override;
    void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
        const std::shared_ptr<UIApplication>& application, const std::shared_ptr<NSDictionary>& userInfo,
        const FetchCompletionHandler& completionHandler) override;

    void userNotificationCenterWillPresentNotificationWithCompletionHandler(
        const std::shared_ptr<UNUserNotificationCenter>& center, const std::shared_ptr<UNNotification>& notification,
        const PresentationCompletionHandler& completionHandler) override;
    void userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(
        const std::shared_ptr<UNUserNotificationCenter>& center,
        const std::shared_ptr<UNNotificationResponse>& response,
        const ResponseCompletionHandler& completionHandler) override;

private:
    void afterLaunch();

    std::weak_ptr<UNUserNotificationCenterDelegate> centerDelegate_;
    Received<NSData> receivedTokens_;
    Received<NSError> receivedErrors_;
};
