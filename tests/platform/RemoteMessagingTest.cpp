/*
 * Checks the RemoteMessaging part after launch and as deliveries arrive. With the part on, launch
 * requests remote notification registration once, after launch has returned, and makes the part
 * the notification centre's delegate. With it off, the app delegate keeps the centre. Token and
 * error deliveries reach the part before the PushNotifications module traces them. Centre delegate
 * calls made on the part go on to the host once, and never to whichever delegate the centre holds
 * by then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ObjCClass.h"
#include "modules/PushNotifications.h"
#include "modules/RemoteMessaging.h"
#include "support/DeviceFixture.h"
#include "support/HandedOn.h"
#include "support/NamedCase.h"
#include "usernotifications/UNUserNotificationCenter.h"

namespace {

using ::testing::ElementsAre;

using RemoteMessagingTest = DeviceFixture;

// After launch, with the part on: it asks the application to register for
// remote notifications once and stands in front of the host as the
// notification centre's delegate. Off, nobody asks and the host keeps the centre.
class RemoteMessagingAfterLaunchTest : public DeviceFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(RemoteMessagingAfterLaunchTest, AsksForRegistrationAndTakesTheCentreOnlyWhenOn) {
    const bool messaging = GetParam();
    ASSERT_TRUE(launchWithMessaging(messaging));

    const std::string requested = "uikit: remote notification registration requested";
    // The registration request appears exactly once when the part is on, and never when it is off.
    EXPECT_EQ(std::count(trace().begin(), trace().end(), requested), messaging ? 1 : 0);
    if (messaging) {
        // positionOf compares where the two lines sit in the trace, so the request must come after
        // launch returned true.
        EXPECT_GT(positionOf(requested), positionOf("uikit: launch returned true"));
    }
    const std::shared_ptr<UNUserNotificationCenterDelegate> centreDelegate =
        messaging ? std::shared_ptr<UNUserNotificationCenterDelegate>(RemoteMessaging::shared()) : appDelegate();
    EXPECT_EQ(UNUserNotificationCenter::currentNotificationCenter()->delegate(), centreDelegate);
}

INSTANTIATE_TEST_SUITE_P(Messaging, RemoteMessagingAfterLaunchTest, ::testing::Bool(), messagingOnOrOff);

TEST_F(RemoteMessagingTest, HearsTheVeryTokensAndErrorsBeforeTheHost) {
    ASSERT_TRUE(launch());
    const auto token = NSData::dataWithBytes({1});
    const auto error = NSError::errorWithDomain("d", 1, "e");
    const auto& part = *RemoteMessaging::shared();
    std::vector<std::size_t> partHeardWhenModuleDid;
    // On each "push: " line, that is, each time the module handles a delivery, records how many
    // tokens and errors the part had received by then.
    onTraceLine = [&](std::string_view line) {
        if (line.starts_with("push: ")) {
            partHeardWhenModuleDid.push_back(part.receivedTokens().count + part.receivedErrors().count);
        }
    };

    UIApplication::sharedApplication()->deliverDeviceToken(token);
    UIApplication::sharedApplication()->deliverRegistrationError(error);

    // The counts 1 and then 2 show that the part had heard each delivery before the module traced
    // it.
    EXPECT_THAT(partHeardWhenModuleDid, ElementsAre(1U, 2U));
    // The part keeps the very objects that were delivered, compared here by pointer.
    EXPECT_EQ(part.receivedTokens().latest, token);
    EXPECT_EQ(part.receivedErrors().latest, error);
}

// A centre delegate that only counts what reaches it.
class CountingCenterDelegate final
    : public ObjCClass<CountingCenterDelegate, NSObject, UNUserNotificationCenterDelegate> {
public:
    void userNotificationCenterWillPresentNotificationWithCompletionHandler(
        const std::shared_ptr<UNUserNotificationCenter>&, const std::shared_ptr<UNNotification>&,
        const PresentationCompletionHandler&) override {
        ++calls;
    }
    void userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(
        const std::shared_ptr<UNUserNotificationCenter>&, const std::shared_ptr<UNNotificationResponse>&,
        const ResponseCompletionHandler&) override {
        ++calls;
    }

    // Counts both kinds of centre call; it must stay zero in the test below.
    int calls = 0;
};

// The part passes each call to the delegate it stands in front of, not to
// whoever is the centre's delegate now, so a call can never come back to it.
TEST_F(RemoteMessagingTest, ReachesTheHostOnceAndNeverTheCentresCurrentDelegate) {
    ASSERT_TRUE(launch());
    const auto center = UNUserNotificationCenter::currentNotificationCenter();
    const auto other = std::make_shared<CountingCenterDelegate>();
    // other replaces the part as the centre's delegate, so a part that forwarded to the centre's
    // current delegate would reach other.
    center->setDelegate(other);
    const auto& part = RemoteMessaging::shared();
    const auto notification = std::make_shared<UNNotification>(UNNotificationContent{});

    std::vector<UNNotificationPresentationOptions> answers;
    // Calls the part directly, as the centre would, with completion handlers that record what they
    // are given.
    part->userNotificationCenterWillPresentNotificationWithCompletionHandler(
        center, notification,
        PresentationCompletionHandler([&](UNNotificationPresentationOptions options) { answers.push_back(options); }));
    const auto response = std::make_shared<UNNotificationResponse>("default", notification);
    int completions = 0;
    part->userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(
        center, response, ResponseCompletionHandler([&] { ++completions; }));

    // Each completion handler is called exactly once, and the presentation handler receives this
    // options value.
    EXPECT_THAT(answers, ElementsAre(UNNotificationPresentationOptions{7}));
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(PushNotifications::events().size(), 1U);
    // The response is recorded once, as a "response" event holding the same object.
    EXPECT_EQ(handedOn(PushNotifications::events()[0]), HandedOn("response", response));
    EXPECT_EQ(other->calls, 0);
}

}  // namespace
