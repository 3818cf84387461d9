/*
 * Checks the record of events and the trace lines that PushNotifications keeps. Each delivery
 * method appends one event, which holds the object it received, and traces one line. The record
 * keeps only the latest recordedEvents events and releases what older ones held.
 * finishOldestNotification finishes remote notifications oldest first, including those whose
 * events have already left the record. Each completion handler is released as soon as it has been
 * called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/NSDictionary.h"
#include "modules/PushNotifications.h"
#include "support/DeviceFixture.h"
#include "support/HandedOn.h"

namespace {

using PushNotificationsTest = DeviceFixture;

// Each call is recorded as the very object it received, and traced with what
// the JavaScript application is given: never the token's bytes, a response's
// userInfo as the notification's payload or an empty object.
TEST_F(PushNotificationsTest, RecordsAndTracesEachKindOfEvent) {
    // Three bytes, so the trace line shows "3 bytes" and never the bytes themselves.
    const auto token = NSData::dataWithBytes(std::vector<std::uint8_t>{0x0A, 0xFF, 0x00});
    const auto error = NSError::errorWithDomain("NSCocoaErrorDomain", 3010, "not supported");
    // The payload is traced as compact JSON, here {"aps":{"badge":1}}.
    const auto payload = NSDictionary::dictionaryWithJSON({{"aps", {{"badge", 1}}}});
    const auto withPayload = std::make_shared<UNNotificationResponse>(
        "open",
        std::make_shared<UNNotification>(UNNotificationContent{NSDictionary::dictionaryWithJSON({{"episode", 42}})}));
    const auto withoutPayload =
        std::make_shared<UNNotificationResponse>("dismiss", std::make_shared<UNNotification>(UNNotificationContent{}));
    // A response without a notification still traces an empty object, just like one whose content
    // carries no userInfo.
    const auto withoutNotification = std::make_shared<UNNotificationResponse>("default", nullptr);
    struct Case {
        std::function<void()> deliver;
        HandedOn recorded;
        std::string line;
    };
    const Case cases[] = {
        {[&] { PushNotifications::didRegisterForRemoteNotificationsWithDeviceToken(token); },
         {"token", token},
         "push: device token 3 bytes"},
        {[] { PushNotifications::didRegisterForRemoteNotificationsWithDeviceToken(nullptr); },
         {"token", nullptr},
         "push: device token 0 bytes"},
        {[&] { PushNotifications::didFailToRegisterForRemoteNotificationsWithError(error); },
         {"error", error},
         "push: registration failed NSCocoaErrorDomain 3010"},
        {[&] { PushNotifications::didReceiveRemoteNotificationFetchCompletionHandler(payload, nullptr); },
         {"remote", payload},
         R"(push: remote notification {"aps":{"badge":1}})"},
        {[&] { PushNotifications::didReceiveNotificationResponse(withPayload); },
         {"response", withPayload},
         R"(push: notification response open {"episode":42})"},
        {[&] { PushNotifications::didReceiveNotificationResponse(withoutPayload); },
         {"response", withoutPayload},
         "push: notification response dismiss {}"},
        {[&] { PushNotifications::didReceiveNotificationResponse(withoutNotification); },
         {"response", withoutNotification},
         "push: notification response default {}"},
        {[] { PushNotifications::didReceiveNotificationResponse(nullptr); },
         {"response", nullptr},
         "push: notification response none"},
    };
    // Events and trace lines pile up across the cases, so each case compares with the event count
    // taken before it and with the last trace line after it.
    for (const auto& [deliver, recorded, line] : cases) {
        SCOPED_TRACE(line);
        const auto before = PushNotifications::events().size();

        deliver();

        ASSERT_EQ(PushNotifications::events().size(), before + 1);
        // handedOn pairs the event's kind with the object it holds, so this compares the very
        // pointer that was delivered.
        EXPECT_EQ(handedOn(PushNotifications::events().back()), recorded);
        EXPECT_EQ(traceOf("push").back(), line);
    }
}

// A long run keeps only the latest events; older ones let go of what they held.
TEST_F(PushNotificationsTest, KeepsTheLatestEventsInArrivalOrder) {
    // Three more tokens than the record keeps, so exactly tokens 0, 1 and 2 must be dropped, and
    // tokens 3 onward must remain in arrival order.
    const auto count = PushNotifications::recordedEvents + 3;
    std::vector<std::weak_ptr<NSData>> watches;
    std::vector<std::shared_ptr<NSObject>> latest;
    for (std::size_t i = 0; i < count; ++i) {
        const auto token = NSData::dataWithBytes({static_cast<std::uint8_t>(i)});
        // The token's own pointer dies at the end of each iteration, so its weak watch expires
        // only if the record has let go of it too.
        watches.push_back(token);
        if (i >= 3) {
            latest.push_back(token);
        }
        PushNotifications::didRegisterForRemoteNotificationsWithDeviceToken(token);
    }

    std::vector<std::shared_ptr<NSObject>> recorded;
    for (const auto& event : PushNotifications::events()) {
        recorded.push_back(handedOn(event).second);
    }
    EXPECT_EQ(recorded, latest);
    for (std::size_t i = 0; i < count; ++i) {
        // Tokens from 3 onward are owned by latest and by the record, so only the first three may
        // have expired.
        EXPECT_EQ(watches[i].expired(), i < 3) << i;
    }
}

// Every delivery is finished in arrival order, however long ago it arrived,
// and lets go of its handler as soon as it is finished.
TEST_F(PushNotificationsTest, FinishesOldestFirstPastTheRecordAndLetsEachHandlerGo) {
    // As many deliveries as the record can hold, with a token before each one. The record then
    // sees twice that many events, so the earliest deliveries leave the record before they are
    // finished.
    const auto deliveries = PushNotifications::recordedEvents;
    const auto payload = NSDictionary::dictionaryWithJSON({{"episode", 42}});
    auto finished = std::make_shared<std::vector<std::size_t>>();
    std::vector<std::weak_ptr<int>> handlerWatches;
    for (std::size_t i = 0; i < deliveries; ++i) {
        // A token between deliveries, so that the record holds other events too.
        PushNotifications::didRegisterForRemoteNotificationsWithDeviceToken(NSData::dataWithBytes({1}));
        // held is moved into the handler only so that its weak watch shows when the module
        // releases that handler.
        auto held = std::make_shared<int>(0);
        handlerWatches.push_back(held);
        PushNotifications::didReceiveRemoteNotificationFetchCompletionHandler(
            payload, FetchCompletionHandler(
                         [finished, i, held = std::move(held)](UIBackgroundFetchResult) { finished->push_back(i); }));
    }

    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < deliveries; ++i) {
        // Call i must finish delivery i: it appends i to finished and releases handler i, while
        // handler i + 1 stays held.
        ASSERT_TRUE(PushNotifications::finishOldestNotification(UIBackgroundFetchResult::newData));
        expected.push_back(i);
        EXPECT_EQ(*finished, expected);
        EXPECT_TRUE(handlerWatches[i].expired()) << i;
        if (i + 1 < deliveries) {
            EXPECT_FALSE(handlerWatches[i + 1].expired()) << i;
        }
    }
    // Once every delivery has been finished, nothing is left, and the call reports false.
    EXPECT_FALSE(PushNotifications::finishOldestNotification(UIBackgroundFetchResult::newData));
    EXPECT_EQ(finished->size(), deliveries);
    // No event still in the record keeps a handler after its delivery was finished.
    EXPECT_TRUE(std::none_of(PushNotifications::events().begin(), PushNotifications::events().end(),
                             [](const PushEvent& event) { return static_cast<bool>(handlerOf(event)); }));
}

}  // namespace
