// What platform callers find when they ask before calling: the host answers
// for what it implements and nothing else, and the remote-messaging part that
// stands in front of it answers for the callbacks it passes on.

#include <gtest/gtest.h>

#include <memory>

#include "AppDelegate.h"
#include "modules/RemoteMessaging.h"

namespace {

TEST(RespondsToSelectorTest, HostAndPartAnswerForWhatTheyImplement) {
    using App = UIApplicationDelegate;
    using Centre = UNUserNotificationCenterDelegate;
    const struct {
        SEL selector;
        bool host;
        bool part;
    } cases[] = {
        {NSObject::respondsToSelectorSelector, true, true},
        {App::windowSelector, true, false},
        {App::setWindowSelector, true, false},
        {App::didFinishLaunchingSelector, true, false},
        {App::supportedOrientationsSelector, true, false},
        {JSBridgeDelegate::bundleURLForBridgeSelector, true, false},
        {App::didRegisterSelector, true, true},
        {App::didFailToRegisterSelector, true, true},
        {App::didReceiveRemoteNotificationSelector, true, true},
        {Centre::willPresentSelector, true, true},
        {Centre::didReceiveResponseSelector, true, true},
        {Centre::openSettingsSelector, false, false},
        {"application:didReceiveRemoteNotification:", false, false},
        {"application:willFinishLaunchingWithOptions:", false, false},
        {"applicationDidBecomeActive:", false, false},
    };
    const auto host = std::make_shared<AppDelegate>();
    const auto& part = RemoteMessaging::shared();
    for (const auto& [selector, hostImplements, partImplements] : cases) {
        EXPECT_EQ(host->respondsToSelector(selector), hostImplements) << selector;
        EXPECT_EQ(part->respondsToSelector(selector), partImplements) << selector;
    }
}

}  // namespace
