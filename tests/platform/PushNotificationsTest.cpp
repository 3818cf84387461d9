#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "modules/PushNotifications.h"
#include "support/DeviceFixture.h"

namespace {

using PushNotificationsTest = DeviceFixture;

// What the JavaScript application is given for each kind of event: the token
// as text, the failure as its description, the payload, and the response.
TEST_F(PushNotificationsTest, TurnsWhatItReceivesIntoEventsForTheJavaScriptApplication) {
    const auto notification =
        std::make_shared<UNNotification>(UNNotificationContent{NSDictionary::dictionaryWithJSON({{"episode", 42}})});
    PushNotifications::didRegisterForRemoteNotificationsWithDeviceToken(
        NSData::dataWithBytes(std::vector<std::uint8_t>{0x0A, 0xFF, 0x00}));
    PushNotifications::didFailToRegisterForRemoteNotificationsWithError(
        NSError::errorWithDomain("NSCocoaErrorDomain", 3010, "not supported"));
    PushNotifications::didReceiveRemoteNotificationFetchCompletionHandler(
        NSDictionary::dictionaryWithJSON({{"aps", {{"badge", 1}}}}), nullptr);
    PushNotifications::didReceiveNotificationResponse(std::make_shared<UNNotificationResponse>("open", notification));

    const std::vector<std::string> expected = {
        "0aff00",
        "not supported",
        R"({"aps":{"badge":1}})",
        R"({"action":"open","userInfo":{"episode":42}})",
    };
    const auto& events = PushNotifications::events();
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(PushNotifications::javaScriptEventBody(events[i]), expected[i]);
    }
}

}  // namespace
