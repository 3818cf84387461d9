/*
 * Pairs each optional delegate method, a virtual with a default body, with the selector string the
 * framework asks about. implements<Self> builds a table from each selector to lookupFindsOverride
 * applied to Self's member and the base member, then lets implementsSelector answer for the
 * queried selector. Adding an optional method therefore takes three matching edits: a selector
 * constant, a virtual with its default, and an entry in that table.
 */
#pragma once

// The application delegate's role. Every method is optional: the defaults do
// nothing, and the framework asks respondsToSelector before it calls one.

#include <memory>

#include "foundation/NSData.h"
#include "foundation/NSError.h"
#include "foundation/NSObject.h"
#include "uikit/UIBackgroundFetchResult.h"
#include "uikit/UIInterfaceOrientationMask.h"

class NSDictionary;
class UIApplication;
class UIWindow;

class UIApplicationDelegate : public virtual NSObjectProtocol {
public:
    // Each string is spelled with one colon per argument. UIApplication passes each one together
    // with the matching member pointer, so a selector and its method must be changed together.
    static constexpr SEL didFinishLaunchingSelector = "application:didFinishLaunchingWithOptions:";
    static constexpr SEL supportedOrientationsSelector = "application:supportedInterfaceOrientationsForWindow:";
    static constexpr SEL didRegisterSelector = "application:didRegisterForRemoteNotificationsWithDeviceToken:";
    static constexpr SEL didFailToRegisterSelector = "application:didFailToRegisterForRemoteNotificationsWithError:";
    static constexpr SEL didReceiveRemoteNotificationSelector =
        "application:didReceiveRemoteNotification:fetchCompletionHandler:";
    // The getter and setter have separate selectors and separate table entries, so a delegate can
    // be asked about each one on its own.
    static constexpr SEL windowSelector = "window";
    static constexpr SEL setWindowSelector = "setWindow:";

    // The default returns true, the same value UIApplication falls back to when the delegate does
    // not respond, so launch succeeds either way.
    virtual bool applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>& application,
                                                          const std::shared_ptr<NSDictionary>& launchOptions);
    virtual UIInterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(
        const std::shared_ptr<UIApplication>& application, const std::shared_ptr<UIWindow>& window);
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
        const std::shared_ptr<UIApplication>& application, const std::shared_ptr<NSData>& deviceToken);
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(
        const std::shared_ptr<UIApplication>& application, const std::shared_ptr<NSError>& error);
    // The handler arrives by const reference, so a receiver that calls it after returning must
    // keep its own copy.
    virtual void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
        const std::shared_ptr<UIApplication>& application, const std::shared_ptr<NSDictionary>& userInfo,
        const FetchCompletionHandler& completionHandler);
    // Because this returns a reference, an override needs storage that outlives the call, as the
    // default's static null pointer does.
    [[nodiscard]] virtual const std::shared_ptr<UIWindow>& window() const;
    virtual void setWindow(const std::shared_ptr<UIWindow>& window);

    // When Self does not declare a member, &Self::member names the inherited declaration from P,
    // so the two pointers given to lookupFindsOverride then refer to the same function.
    template <class Self>
    static bool implements(SEL selector) {
        using P = UIApplicationDelegate;
        return implementsSelector(
            selector,
            {
                {didFinishLaunchingSelector, lookupFindsOverride<&Self::applicationDidFinishLaunchingWithOptions,
                                                                 &P::applicationDidFinishLaunchingWithOptions>()},
                {supportedOrientationsSelector,
                 lookupFindsOverride<&Self::applicationSupportedInterfaceOrientationsForWindow,
                                     &P::applicationSupportedInterfaceOrientationsForWindow>()},
                {didRegisterSelector,
                 lookupFindsOverride<&Self::applicationDidRegisterForRemoteNotificationsWithDeviceToken,
                                     &P::applicationDidRegisterForRemoteNotificationsWithDeviceToken>()},
                {didFailToRegisterSelector,
                 lookupFindsOverride<&Self::applicationDidFailToRegisterForRemoteNotificationsWithError,
                                     &P::applicationDidFailToRegisterForRemoteNotificationsWithError>()},
                {didReceiveRemoteNotificationSelector,
                 lookupFindsOverride<&Self::applicationDidReceiveRemoteNotificationFetchCompletionHandler,
                                     &P::applicationDidReceiveRemoteNotificationFetchCompletionHandler>()},
                {windowSelector, lookupFindsOverride<&Self::window, &P::window>()},
                {setWindowSelector, lookupFindsOverride<&Self::setWindow, &P::setWindow>()},
            });
    }
};
