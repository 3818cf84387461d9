/*
 * Turns each operating-system callback into a PushEvent and appends it to a bounded record of the
 * latest recordedEvents events. A separate queue holds the completion handler of every remote
 * notification that arrived with one. Each pending handler carries the running count at its
 * arrival, and that number finds its event in the record for as long as the event has not fallen
 * off the front. finishOldestNotification takes the oldest handler, clears the copy held in the
 * recorded event, then calls it.
 */
#include "modules/PushNotifications.h"

#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "foundation/DescribeJSON.h"
#include "foundation/Escaped.h"
#include "foundation/NSDictionary.h"
#include "foundation/Trace.h"

namespace {

// A delivery whose handler the JavaScript application has not called yet;
// number counts every event received, so that its own event can be found in
// the record while it is still there.
struct PendingDelivery {
    std::uint64_t number = 0;
    FetchCompletionHandler handler;
};

struct ModuleState {
    std::deque<PushEvent> record;
    // Counts every event ever received, including those dropped from the record, and goes back to
    // zero only on reset.
    std::uint64_t receivedCount = 0;
    std::deque<PendingDelivery> pending;
};

ModuleState& state() {
    static ModuleState module;
    return module;
}

void receive(PushEvent::Received received) {
    auto& module = state();
    const auto* remote = std::get_if<push_event::RemoteNotification>(&received);
    if (remote && remote->completionHandler) {
        // The number is taken before the count goes up, so the first event is number 0.
        module.pending.push_back({module.receivedCount, remote->completionHandler});
    }
    ++module.receivedCount;
    module.record.push_back({std::move(received)});
    // Keeps the record at recordedEvents at most: with 64 recorded, the 65th event pushes out
    // number 0.
    if (module.record.size() > PushNotifications::recordedEvents) {
        module.record.pop_front();
    }
}

void forgetHandlerOf(std::uint64_t number) {
    auto& module = state();
    // first is the number of the oldest event still recorded: with 70 received and 64 kept, first
    // is 6, and event 10 sits at index 4. Smaller numbers have been dropped, so there is nothing
    // to clear.
    const auto first = module.receivedCount - module.record.size();
    if (number >= first) {
        // std::get cannot fail here because a pending entry is only created for a
        // RemoteNotification event. Clearing the handler means events() stops holding it.
        std::get<push_event::RemoteNotification>(module.record[number - first].received).completionHandler = nullptr;
    }
}

// What the JavaScript application is given as a response's userInfo: the
// notification's payload, or an empty object when there is none to read.
std::string userInfoOf(const UNNotificationResponse& response) {
    const auto& notification = response.notification();
    // A missing notification or a missing userInfo both give "{}".
    const auto& userInfo = notification ? notification->content().userInfo : nullptr;
    return userInfo ? describeJSON(userInfo->contents()) : std::string("{}");
}

}  // namespace

void PushNotifications::didRegisterForRemoteNotificationsWithDeviceToken(const std::shared_ptr<NSData>& deviceToken) {
    receive(push_event::DeviceToken{deviceToken});
    // A null token is still recorded as an event; it is only traced as 0 bytes.
    Trace::line("push", "device token " + std::to_string(deviceToken ? deviceToken->length() : 0) + " bytes");
}

void PushNotifications::didFailToRegisterForRemoteNotificationsWithError(const std::shared_ptr<NSError>& error) {
    receive(push_event::RegistrationError{error});
    Trace::line("push", "registration failed " +
                            (error ? escaped(error->domain()) + " " + std::to_string(error->code()) : "none"));
}

void PushNotifications::didReceiveRemoteNotificationFetchCompletionHandler(
    const std::shared_ptr<NSDictionary>& userInfo, const FetchCompletionHandler& completionHandler) {
    receive(push_event::RemoteNotification{userInfo, completionHandler});
    Trace::line("push", "remote notification " + (userInfo ? describeJSON(userInfo->contents()) : "none"));
}

void PushNotifications::didReceiveNotificationResponse(const std::shared_ptr<UNNotificationResponse>& response) {
    receive(push_event::NotificationResponse{response});
    Trace::line("push", "notification response " +
                            (response ? response->actionIdentifier() + " " + userInfoOf(*response) : "none"));
}

bool PushNotifications::finishOldestNotification(UIBackgroundFetchResult result) {
    auto& pending = state().pending;
    if (pending.empty()) {
        Trace::line("push", "no notification to finish");
        return false;
    }
    // Moved out before the pop so the handler survives. It is called last, after the queue and the
    // record are updated, so a handler that calls back into the module finds the next notification
    // as the oldest.
    const PendingDelivery oldest = std::move(pending.front());
    pending.pop_front();
    forgetHandlerOf(oldest.number);
    Trace::line("push", "notification finished " + std::string(nameOf(result)));
    oldest.handler(result);
    return true;
}

const std::deque<PushEvent>& PushNotifications::events() {
    return state().record;
}

void PushNotifications::resetForTesting() {
    // Drops any held handlers without calling them.
    state() = ModuleState{};
}
