#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/NSDictionary.h"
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

// A long run keeps only the latest events; older ones let go of what they held.
TEST_F(PushNotificationsTest, KeepsTheLatestEventsInArrivalOrder) {
    const auto count = PushNotifications::recordedEvents + 3;
    std::vector<std::weak_ptr<NSData>> watches;
    std::vector<std::shared_ptr<NSObject>> latest;
    for (std::size_t i = 0; i < count; ++i) {
        const auto token = NSData::dataWithBytes({static_cast<std::uint8_t>(i)});
        watches.push_back(token);
        if (i >= 3) {
            latest.push_back(token);
        }
        PushNotifications::didRegisterForRemoteNotificationsWithDeviceToken(token);
    }

    std::vector<std::shared_ptr<NSObject>> recorded;
    for (const auto& event : PushNotifications::events()) {
        recorded.push_back(event.received);
    }
    EXPECT_EQ(recorded, latest);
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(watches[i].expired(), i < 3) << i;
    }
}

// Every delivery is finished in arrival order, however long ago it arrived,
// and lets go of its handler as soon as it is finished.
TEST_F(PushNotificationsTest, FinishesOldestFirstPastTheRecordAndLetsEachHandlerGo) {
    const auto deliveries = PushNotifications::recordedEvents;
    const auto payload = NSDictionary::dictionaryWithJSON({{"episode", 42}});
    auto finished = std::make_shared<std::vector<std::size_t>>();
    std::vector<std::weak_ptr<int>> handlerWatches;
    for (std::size_t i = 0; i < deliveries; ++i) {
        // A token between deliveries, so that the record holds other events too.
        PushNotifications::didRegisterForRemoteNotificationsWithDeviceToken(NSData::dataWithBytes({1}));
        auto held = std::make_shared<int>(0);
        handlerWatches.push_back(held);
        PushNotifications::didReceiveRemoteNotificationFetchCompletionHandler(
            payload, FetchCompletionHandler(
                         [finished, i, held = std::move(held)](UIBackgroundFetchResult) { finished->push_back(i); }));
    }

    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < deliveries; ++i) {
        ASSERT_TRUE(PushNotifications::finishOldestNotification(UIBackgroundFetchResult::newData));
        expected.push_back(i);
        EXPECT_EQ(*finished, expected);
        EXPECT_TRUE(handlerWatches[i].expired()) << i;
        if (i + 1 < deliveries) {
            EXPECT_FALSE(handlerWatches[i + 1].expired()) << i;
        }
    }
    EXPECT_FALSE(PushNotifications::finishOldestNotification(UIBackgroundFetchResult::newData));
    EXPECT_EQ(finished->size(), deliveries);
    EXPECT_TRUE(std::none_of(PushNotifications::events().begin(), PushNotifications::events().end(),
                             [](const PushEvent& event) { return static_cast<bool>(event.completionHandler); }));
}

}  // namespace
