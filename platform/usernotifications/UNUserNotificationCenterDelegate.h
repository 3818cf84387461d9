/*
 * Each selector names one virtual method, and the centre passes it when asking whether to send
 * that method. A delegate class overrides whichever methods it wants and reports them through
 * implements, instantiated with itself; the base bodies do nothing.
 */
#pragma once

// The notification centre's delegate role; every method is optional.

#include <memory>

#include "foundation/NSObject.h"
#include "usernotifications/UNNotification.h"
#include "usernotifications/UNNotificationPresentationOptions.h"
#include "usernotifications/UNNotificationResponse.h"

// Declared rather than included, because the centre's own header includes this one.
class UNUserNotificationCenter;

// NSObjectProtocol is a virtual base, so a class taking on this role beside other roles that share
// that base holds only one copy of it.
class UNUserNotificationCenterDelegate : public virtual NSObjectProtocol {
public:
    // Each selector is the platform's name for the virtual method of the same order below.
    static constexpr SEL willPresentSelector = "userNotificationCenter:willPresentNotification:withCompletionHandler:";
    static constexpr SEL didReceiveResponseSelector =
        "userNotificationCenter:didReceiveNotificationResponse:withCompletionHandler:";
    static constexpr SEL openSettingsSelector = "userNotificationCenter:openSettingsForNotification:";

    virtual void userNotificationCenterWillPresentNotificationWithCompletionHandler(
        const std::shared_ptr<UNUserNotificationCenter>& center, const std::shared_ptr<UNNotification>& notification,
        const PresentationCompletionHandler& completionHandler);
    virtual void userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(
        const std::shared_ptr<UNUserNotificationCenter>& center,
        const std::shared_ptr<UNNotificationResponse>& response, const ResponseCompletionHandler& completionHandler);
    virtual void userNotificationCenterOpenSettingsForNotification(
        const std::shared_ptr<UNUserNotificationCenter>& center, const std::shared_ptr<UNNotification>& notification);

    // Self is the concrete delegate class; for a Self that overrides nothing, &Self::method names
    // the very same member as &P::method, which is the case each entry gives lookupFindsOverride
    // to tell apart.
    template <class Self>
    static bool implements(SEL selector) {
        using P = UNUserNotificationCenterDelegate;
        return implementsSelector(
            selector,
            {
                {willPresentSelector,
                 lookupFindsOverride<&Self::userNotificationCenterWillPresentNotificationWithCompletionHandler,
                                     &P::userNotificationCenterWillPresentNotificationWithCompletionHandler>()},
                {didReceiveResponseSelector,
                 lookupFindsOverride<&Self::userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler,
                                     &P::userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler>()},
                {openSettingsSelector, lookupFindsOverride<&Self::userNotificationCenterOpenSettingsForNotification,
                                                           &P::userNotificationCenterOpenSettingsForNotification>()},
            });
    }
};
