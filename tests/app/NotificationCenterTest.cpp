/*
 * Checks how the host answers the user-notification centre after launch, once calling the host
 * directly and once with the remote-messaging part in front of it. Every presentation must be
 * answered exactly once with options 7 and must push nothing to PushNotifications. Every response
 * must be handed to PushNotifications once and then completed once, with the hand-over first.
 * Device-level Present and Respond events check which notification's payload a response carries.
 * The host tests call the delegate methods directly with null arguments, both during and after
 * launch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/NSDictionary.h"
#include "modules/PushNotifications.h"
#include "support/DeviceFixture.h"
#include "support/HandedOn.h"
#include "support/NamedCase.h"
#include "support/TraceFilter.h"
#include "usernotifications/UNUserNotificationCenter.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The answer the host gives for every presentation; the trace prints it as "presentation options
// 7".
constexpr UNNotificationPresentationOptions badgeSoundAlert = 7;

// The payload may be null; the notification's content then carries no payload at all.
std::shared_ptr<UNNotification> notificationWith(const std::shared_ptr<NSDictionary>& payload) {
    return std::make_shared<UNNotification>(UNNotificationContent{payload});
}

// The notification centre after launch, calling the host directly (messaging
// off, false) or through the remote-messaging part in front of it (true).
class NotificationCenterTest : public DeviceFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Launch runs here, so every test starts with the delegate installed. ASSERT inside SetUp ends
    // the test if launch fails or there is no centre.
    void SetUp() override {
        ASSERT_TRUE(launchWithMessaging(GetParam()));
        center_ = UNUserNotificationCenter::currentNotificationCenter();
        ASSERT_TRUE(center_);
    }

    [[nodiscard]] const std::shared_ptr<UNUserNotificationCenter>& center() const { return center_; }

private:
    std::shared_ptr<UNUserNotificationCenter> center_;
};

// The bool parameter sets messaging on or off; messagingOnOrOff turns it into the instance name.
INSTANTIATE_TEST_SUITE_P(Messaging, NotificationCenterTest, ::testing::Bool(), messagingOnOrOff);

TEST_P(NotificationCenterTest, EveryNotificationIsShownWithBadgeSoundAndAlertOnce) {
    struct Case {
        const char* name = nullptr;
        std::shared_ptr<NSDictionary> payload;
    };
    const Case cases[] = {
        {"with a payload", NSDictionary::dictionaryWithJSON({{"episode", 42}})},
        {"silent", NSDictionary::dictionaryWithJSON({{"aps", {{"content-available", 1}}}})},
        {"with an empty payload", NSDictionary::dictionaryWithJSON(nlohmann::json::object())},
        {"without payload", nullptr},
    };
    for (const auto& [name, payload] : cases) {
        SCOPED_TRACE(name);
        // A one-element ElementsAre proves the completion ran exactly once, for each payload shape
        // including null and empty.
        EXPECT_THAT(center()->presentNotification(notificationWith(payload)), ElementsAre(badgeSoundAlert));
    }
    // One answer line per case, four in all. The empty event list shows that presenting hands
    // nothing on to the module.
    const auto answers = linesStartingWith(trace(), {"usernotifications: presentation options"});
    EXPECT_EQ(answers, std::vector<std::string>(std::size(cases), "usernotifications: presentation options 7"));
    EXPECT_THAT(PushNotifications::events(), IsEmpty());
}

TEST_P(NotificationCenterTest, EveryResponseIsHandedOverOnceThenCompletedOnce) {
    // The empty action and the action with spaces check that the action text reaches the trace
    // unchanged.
    const std::string actions[] = {"default", "dismiss", "open-episode-42", "", "action with spaces"};
    const auto notification = notificationWith(NSDictionary::dictionaryWithJSON({{"episode", 42}}));
    for (const auto& action : actions) {
        SCOPED_TRACE(action);
        const auto response = std::make_shared<UNNotificationResponse>(action, notification);
        // before and mark let each loop pass look only at the events and trace lines its own
        // delivery added.
        const auto before = PushNotifications::events().size();
        const auto mark = trace().size();

        // The count returned is expected to be 1, matching the single "response completed" line
        // checked below.
        EXPECT_EQ(center()->deliverResponse(response), 1U);

        ASSERT_EQ(PushNotifications::events().size(), before + 1);
        EXPECT_EQ(handedOn(PushNotifications::events().back()), HandedOn("response", response));
        // Only push lines and response lines from mark onward are kept. The push line must come
        // before the completion line, so the hand-over happens before completion.
        EXPECT_THAT(linesStartingWith(std::span(trace()).subspan(mark), {"push: ", "usernotifications: response"}),
                    ElementsAre("push: notification response " + action + R"( {"episode":42})",
                                "usernotifications: response completed"));
    }
}

// The device answers the notification a response describes, or else the last
// one presented, or else an empty one; the JavaScript application is given
// that notification's payload.
TEST_P(NotificationCenterTest, DeviceRespondsToTheDescribedOrElseTheLastPresentedNotification) {
    struct Step {
        DeviceEvent::Action action;
        // A null response means this step records no response line, as with the Present steps.
        const char* response = nullptr;
    };
    const auto described = NSDictionary::dictionaryWithJSON({{"payload", {{"episode", 41}}}});
    // Traced: a response before anything is presented gives {}; after presenting episode 42, the
    // undescribed "default" and "again" both get 42; a payload-less Present resets to {}; a
    // described response gets its own 41 whatever was presented last.
    const Step steps[] = {
        {device_event::Respond{"first", nullptr}, "push: notification response first {}"},
        {device_event::Present{NSDictionary::dictionaryWithJSON({{"payload", {{"episode", 42}}}})}},
        {device_event::Respond{"default", nullptr}, R"(push: notification response default {"episode":42})"},
        {device_event::Respond{"again", nullptr}, R"(push: notification response again {"episode":42})"},
        {device_event::Present{}},
        {device_event::Respond{"blank", nullptr}, "push: notification response blank {}"},
        {device_event::Respond{"old", described}, R"(push: notification response old {"episode":41})"},
        {device_event::Present{NSDictionary::dictionaryWithJSON(nlohmann::json::object())}},
        {device_event::Respond{"dismiss", nullptr}, "push: notification response dismiss {}"},
        {device_event::Respond{"old", described}, R"(push: notification response old {"episode":41})"},
    };
    std::vector<std::string> expected;
    // Only the steps that carry a response text add to the expected list, so it holds seven lines
    // in step order.
    for (const auto& step : steps) {
        perform(step.action);
        if (step.response) {
            expected.emplace_back(step.response);
        }
    }
    EXPECT_EQ(linesStartingWith(trace(), {"push: notification response"}), expected);
}

TEST_P(NotificationCenterTest, ResponseHandlerSeesTheHandOverAlreadyDone) {
    const auto response = std::make_shared<UNNotificationResponse>("default", notificationWith(nullptr));
    std::vector<std::size_t> eventsWhenCompleted;
    // The event count is sampled at the completion line; a value of 1 proves the response was
    // handed over before completion ran.
    onTraceLine = [&](std::string_view line) {
        if (line == "usernotifications: response completed") {
            eventsWhenCompleted.push_back(PushNotifications::events().size());
        }
    };

    center()->deliverResponse(response);

    EXPECT_THAT(eventsWhenCompleted, ElementsAre(1U));
}

using NotificationCenterHostTest = DeviceFixture;

// Called directly, with neither centre nor notification: the host reads
// neither, and answers before it returns.
TEST_F(NotificationCenterHostTest, HostAnswersAndCompletesBeforeReturningWithoutReadingTheCentre) {
    // The launch result is not asserted here, because the test then calls the host directly.
    launch();
    const auto host = appDelegate();
    std::vector<UNNotificationPresentationOptions> answers;
    // A null centre and a null notification; the answer must still arrive before the call returns.
    host->userNotificationCenterWillPresentNotificationWithCompletionHandler(
        nullptr, nullptr,
        PresentationCompletionHandler([&](UNNotificationPresentationOptions options) { answers.push_back(options); }));
    EXPECT_THAT(answers, ElementsAre(badgeSoundAlert));

    const auto response = std::make_shared<UNNotificationResponse>("dismiss", nullptr);
    std::vector<std::shared_ptr<NSObject>> handedOverWhenCompleted;
    host->userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(
        nullptr, response, ResponseCompletionHandler([&] {
            for (const auto& event : PushNotifications::events()) {
                handedOverWhenCompleted.push_back(handedOn(event).second);
            }
        }));
    EXPECT_THAT(handedOverWhenCompleted, ElementsAre(std::shared_ptr<NSObject>(response)));
    EXPECT_EQ(PushNotifications::events().size(), 1U);
}

TEST_F(NotificationCenterHostTest, PresentedWhileLaunchingIsAnsweredTheSame) {
    std::vector<UNNotificationPresentationOptions> answers;
    // This line is recorded while launch is still running, just as the host becomes the centre's
    // delegate; a presentation at that point must get the same answer, 7.
    onTraceLine = [&](std::string_view line) {
        if (line == "usernotifications: delegate AppDelegate") {
            answers =
                UNUserNotificationCenter::currentNotificationCenter()->presentNotification(notificationWith(nullptr));
        }
    };
    ASSERT_TRUE(launch());
    EXPECT_THAT(answers, ElementsAre(badgeSoundAlert));
}

}  // namespace
