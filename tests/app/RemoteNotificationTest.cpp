/*
 * Checks how device tokens, registration errors and remote notifications pass from the simulated
 * operating system through the host to PushNotifications, with the remote-messaging part in front
 * or off. Every delivery must add exactly one event carrying the very object delivered; handedOn
 * and handlerOf read an event's kind, object and completion handler. For remote notifications the
 * module keeps the handler, and no one calls it until finishOldestNotification finishes the oldest
 * pending delivery. OperatingSystemHandler records every result a handler is called with. The host
 * tests call the delegate directly with a null application, including before launch, and check
 * that the host keeps nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/NSDictionary.h"
#include "modules/PushNotifications.h"
#include "script/DeviceScript.h"
#include "support/DeviceFixture.h"
#include "support/HandedOn.h"
#include "support/NamedCase.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The operating system's own completion handler for one delivery; it records
// every result it is called with.
struct OperatingSystemHandler {
    // The results vector is shared, so every copy of the handler, including one the module keeps,
    // writes into the vector the test reads.
    std::shared_ptr<std::vector<UIBackgroundFetchResult>> results =
        std::make_shared<std::vector<UIBackgroundFetchResult>>();
    FetchCompletionHandler handler{[calls = results](UIBackgroundFetchResult result) { calls->push_back(result); }};
};

std::shared_ptr<NSDictionary> payloadOf(const char* json) {
    // nlohmann::json::parse throws on malformed text, so a typo in a test payload fails the test
    // at this call.
    return NSDictionary::dictionaryWithJSON(nlohmann::json::parse(json));
}

const PushEvent& lastEvent() {
    // back() is only valid on a non-empty list; every caller first asserts that an event was
    // added.
    return PushNotifications::events().back();
}

// The remote-notification callbacks after launch, delivered by the operating
// system with the remote-messaging part in front (true) or off (false).
class RemoteNotificationTest : public DeviceFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(launchWithMessaging(GetParam()));
        // Asserting the event list is empty after launch lets every test count events from zero.
        ASSERT_THAT(PushNotifications::events(), IsEmpty());
    }

    static UIApplication& application() { return *UIApplication::sharedApplication(); }
    static bool messagingOn() { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Messaging, RemoteNotificationTest, ::testing::Bool(), messagingOnOrOff);

TEST_P(RemoteNotificationTest, ModuleReceivesTheVeryTokenWhateverItsLength) {
    // Tokens of length 0, 1, 32 and 4096 bytes; the trace reports only the length, for example
    // "push: device token 4096 bytes".
    const std::vector<std::vector<std::uint8_t>> tokens = {
        {},
        {0x00},
        std::vector<std::uint8_t>(32, 0xA5),
        std::vector<std::uint8_t>(4096, 0x3C),
    };
    for (const auto& bytes : tokens) {
        SCOPED_TRACE(bytes.size());
        const auto token = NSData::dataWithBytes(bytes);
        const auto before = PushNotifications::events().size();

        application().deliverDeviceToken(token);

        ASSERT_EQ(PushNotifications::events().size(), before + 1);
        EXPECT_EQ(handedOn(lastEvent()), HandedOn("token", token));
        EXPECT_EQ(traceOf("push").back(), "push: device token " + std::to_string(bytes.size()) + " bytes");
    }
}

TEST_P(RemoteNotificationTest, ModuleReceivesTheVeryErrorWhateverItsDomainAndCode) {
    // Empty, negative and extreme 64-bit codes check that the domain and code reach the trace
    // unchanged through std::to_string.
    const std::vector<std::pair<std::string, std::int64_t>> errors = {
        {"NSCocoaErrorDomain", 3010},
        {"", 0},
        {"com.velmora.push", -1},
        {"domain with spaces", std::numeric_limits<std::int64_t>::max()},
        {"x", std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& [domain, code] : errors) {
        SCOPED_TRACE(domain + " " + std::to_string(code));
        const auto error = NSError::errorWithDomain(domain, code, "registration failed");
        const auto before = PushNotifications::events().size();

        application().deliverRegistrationError(error);

        ASSERT_EQ(PushNotifications::events().size(), before + 1);
        EXPECT_EQ(handedOn(lastEvent()), HandedOn("error", error));
        EXPECT_EQ(traceOf("push").back(), "push: registration failed " + domain + " " + std::to_string(code));
    }
}

TEST_P(RemoteNotificationTest, ModuleReceivesTheVeryPayloadAndHandlerAndNobodyCallsIt) {
    const char* const payloads[] = {
        "{}",
        R"({"aps":{"content-available":1}})",
        R"({"aps":{"alert":{"body":"Épisode 42 ✓","title":"New"},"badge":3},"episode":42,"list":[1,2,3],"none":null})",
    };
    for (const auto* json : payloads) {
        SCOPED_TRACE(json);
        const auto payload = payloadOf(json);
        const OperatingSystemHandler os;
        const auto before = PushNotifications::events().size();

        application().deliverRemoteNotification(payload, os.handler);

        ASSERT_EQ(PushNotifications::events().size(), before + 1);
        EXPECT_EQ(handedOn(lastEvent()), HandedOn("remote", payload));
        // The delivered dictionary must still hold exactly what was parsed, so passing it on must
        // not change it.
        EXPECT_EQ(payload->contents(), nlohmann::json::parse(json));
        EXPECT_EQ(traceOf("push").back(),
                  "push: remote notification " + nlohmann::json::parse(json).dump(-1, ' ', true));
        ASSERT_TRUE(handlerOf(lastEvent()));
        // Off, the operating system's handler itself; on, the part's own for this delivery.
        EXPECT_EQ(handlerOf(lastEvent()) == os.handler, !messagingOn());
        // Handing on must call no handler; only finishing a notification does.
        EXPECT_THAT(*os.results, IsEmpty());
    }
}

TEST_P(RemoteNotificationTest, EveryCallHandsOnOnceInArrivalOrder) {
    // first and second hold equal bytes but are separate objects, as are payload1 and payload2.
    const auto first = NSData::dataWithBytes({1, 2, 3, 4});
    const auto second = NSData::dataWithBytes({1, 2, 3, 4});
    const auto error = NSError::errorWithDomain("NSCocoaErrorDomain", 3000, "no valid entitlement");
    const auto payload1 = payloadOf(R"({"episode":1})");
    const auto payload2 = payloadOf(R"({"episode":1})");
    const OperatingSystemHandler os1;
    const OperatingSystemHandler os2;

    application().deliverDeviceToken(first);
    application().deliverDeviceToken(second);
    application().deliverDeviceToken(first);
    application().deliverRegistrationError(error);
    application().deliverRemoteNotification(payload1, os1.handler);
    application().deliverRemoteNotification(payload2, os2.handler);

    std::vector<HandedOn> received;
    for (const auto& event : PushNotifications::events()) {
        received.push_back(handedOn(event));
    }
    EXPECT_THAT(received,
                ElementsAre(HandedOn("token", first), HandedOn("token", second), HandedOn("token", first),
                            HandedOn("error", error), HandedOn("remote", payload1), HandedOn("remote", payload2)));
    const auto& events = PushNotifications::events();
    // Each delivery gets its own handler entry, even when the payloads are equal.
    EXPECT_FALSE(handlerOf(events[4]) == handlerOf(events[5]));
    EXPECT_THAT(*os1.results, IsEmpty());
    EXPECT_THAT(*os2.results, IsEmpty());
}

TEST_P(RemoteNotificationTest, OperatingSystemHearsEachDeliveryOnceAfterTheModuleFinishesIt) {
    const UIBackgroundFetchResult results[] = {UIBackgroundFetchResult::newData, UIBackgroundFetchResult::noData,
                                               UIBackgroundFetchResult::failed};
    // Each delivery gets its own handler and result list, so a result going to the wrong delivery
    // shows up in another list.
    std::vector<OperatingSystemHandler> handlers(std::size(results));
    for (const auto& os : handlers) {
        application().deliverRemoteNotification(payloadOf(R"({"aps":{"content-available":1}})"), os.handler);
    }
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        SCOPED_TRACE(nameOf(results[i]));
        EXPECT_THAT(*handlers[i].results, IsEmpty());

        // Finishing goes oldest first: delivery i gets results[i], and every later delivery is
        // still waiting.
        ASSERT_TRUE(PushNotifications::finishOldestNotification(results[i]));

        EXPECT_THAT(*handlers[i].results, ElementsAre(results[i]));
        for (std::size_t later = i + 1; later < handlers.size(); ++later) {
            EXPECT_THAT(*handlers[later].results, IsEmpty());
        }
    }

    // With nothing pending, finishing reports false and no handler receives a second result.
    EXPECT_FALSE(PushNotifications::finishOldestNotification(UIBackgroundFetchResult::newData));
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        EXPECT_THAT(*handlers[i].results, ElementsAre(results[i]));
    }
}

// The dictionary the script's reader made is the one the module receives.
TEST_P(RemoteNotificationTest, DeviceHandsOnTheVeryPayloadTheScriptMade) {
    // Only the remote line becomes an event; its payload is taken from the parsed script before
    // the action is moved away.
    auto script = DeviceScript::parse("launch\nremote {\"episode\": 42}", "/scripts/remote.events");
    ASSERT_EQ(script.events.size(), 1U);
    const auto payload = std::get<device_event::Remote>(script.events.front().action).payload;

    perform(std::move(script.events.front().action));

    EXPECT_EQ(handedOn(lastEvent()), HandedOn("remote", payload));
}

// A host that calls a delivery's handler twice is told so: the operating
// system hears the first result only.
TEST_P(RemoteNotificationTest, OperatingSystemReportsAHandlerCalledAgain) {
    perform(device_event::Remote{payloadOf("{}")});
    const auto handler = handlerOf(lastEvent());
    ASSERT_TRUE(handler);
    const auto mark = trace().size();

    handler(UIBackgroundFetchResult::newData);
    handler(UIBackgroundFetchResult::noData);

    std::vector<std::string> heard;
    // mark is a size_t, and iterator arithmetic needs a signed difference, hence the cast.
    std::copy_if(trace().begin() + static_cast<std::ptrdiff_t>(mark), trace().end(), std::back_inserter(heard),
                 [](const std::string& line) { return line.starts_with("uikit: "); });
    // The second call reaches the operating system only as an error line, so its result is not
    // heard.
    EXPECT_THAT(heard, ElementsAre("uikit: fetch completed new-data", "uikit: error: fetch completed again no-data"));
}

TEST_P(RemoteNotificationTest, ModuleOwnsTheHandlerUntilItFinishesTheNotification) {
    auto capture = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = capture;
    std::weak_ptr<NSDictionary> payload;
    {
        const auto delivered = payloadOf(R"({"episode":7})");
        payload = delivered;
        // capture is moved into the handler, so the handler is its only owner and watch tracks the
        // handler's lifetime.
        application().deliverRemoteNotification(
            delivered, FetchCompletionHandler([held = std::move(capture)](UIBackgroundFetchResult) {}));
    }
    EXPECT_FALSE(watch.expired());

    // Finishing the notification calls and releases the handler; resetForTesting then drops the
    // module's payload, which has no other owner left.
    PushNotifications::finishOldestNotification(UIBackgroundFetchResult::noData);
    EXPECT_TRUE(watch.expired());

    PushNotifications::resetForTesting();
    EXPECT_TRUE(payload.expired());
}

using RemoteNotificationHostTest = DeviceFixture;

// Called directly, without an application object: the host reads nothing but
// what it hands on, calls no handler, and keeps none of it.
TEST_F(RemoteNotificationHostTest, HandsOnWithoutReadingTheApplicationAndKeepsNothing) {
    launch();
    auto token = NSData::dataWithBytes({0xDE, 0xAD});
    auto error = NSError::errorWithDomain("NSCocoaErrorDomain", 3010, "not supported");
    auto payload = payloadOf(R"({"aps":{}})");
    const OperatingSystemHandler os;
    const std::weak_ptr<NSData> tokenWatch = token;
    const std::weak_ptr<NSError> errorWatch = error;
    const std::weak_ptr<NSDictionary> payloadWatch = payload;
    const auto host = appDelegate();

    // Every call passes a null application; the host must hand on the object anyway.
    host->applicationDidRegisterForRemoteNotificationsWithDeviceToken(nullptr, token);
    host->applicationDidFailToRegisterForRemoteNotificationsWithError(nullptr, error);
    host->applicationDidReceiveRemoteNotificationFetchCompletionHandler(nullptr, payload, os.handler);

    const auto& events = PushNotifications::events();
    ASSERT_EQ(events.size(), 3U);
    EXPECT_EQ(handedOn(events[0]), HandedOn("token", token));
    EXPECT_EQ(handedOn(events[1]), HandedOn("error", error));
    EXPECT_EQ(handedOn(events[2]), HandedOn("remote", payload));
    // Called directly, the host passes on the operating system's own handler unchanged.
    EXPECT_TRUE(handlerOf(events[2]) == os.handler);
    EXPECT_THAT(*os.results, IsEmpty());

    // Once the test drops its own references and the module is reset, every object expires, which
    // shows the host kept none of them.
    token.reset();
    error.reset();
    payload.reset();
    PushNotifications::resetForTesting();
    EXPECT_TRUE(tokenWatch.expired());
    EXPECT_TRUE(errorWatch.expired());
    EXPECT_TRUE(payloadWatch.expired());
    EXPECT_THAT(*os.results, IsEmpty());
}

TEST_F(RemoteNotificationHostTest, ResultBeforeAnyoneListensIsHandedOnAtOnceAndOnlyOnce) {
    // Delivered after boot but before launch, each result still becomes an event at once.
    const auto& application = boot();
    const auto token = NSData::dataWithBytes({9, 8, 7});
    const OperatingSystemHandler os;

    application->deliverDeviceToken(token);
    application->deliverRemoteNotification(payloadOf("{}"), os.handler);
    ASSERT_EQ(PushNotifications::events().size(), 2U);
    EXPECT_EQ(handedOn(PushNotifications::events()[0]), HandedOn("token", token));
    EXPECT_TRUE(handlerOf(PushNotifications::events()[1]) == os.handler);

    ASSERT_TRUE(launch());
    // Launch adds no events and does not replay the earlier ones, so the two deliveries are handed
    // on only once.
    EXPECT_EQ(PushNotifications::events().size(), 2U);
    EXPECT_THAT(traceOf("push"), ElementsAre("push: device token 3 bytes", "push: remote notification {}"));
    EXPECT_THAT(*os.results, IsEmpty());
}

}  // namespace
