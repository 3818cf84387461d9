#include "modules/PushNotifications.h"

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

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
    std::uint64_t receivedCount = 0;
    std::deque<PendingDelivery> pending;
};

ModuleState& state() {
    static ModuleState module;
    return module;
}

void receive(PushEvent event) {
    auto& module = state();
    if (event.completionHandler) {
        module.pending.push_back({module.receivedCount, event.completionHandler});
    }
    ++module.receivedCount;
    module.record.push_back(std::move(event));
    if (module.record.size() > PushNotifications::recordedEvents) {
        module.record.pop_front();
    }
}

void forgetHandlerOf(std::uint64_t number) {
    auto& module = state();
    const auto first = module.receivedCount - module.record.size();
    if (number >= first) {
        module.record[number - first].completionHandler = nullptr;
    }
}

std::string hexOf(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::array<char, 16> digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const auto byte : bytes) {
        text.push_back(digits.at(byte >> 4U));
        text.push_back(digits.at(byte & 0x0FU));
    }
    return text;
}

}  // namespace

void PushNotifications::didRegisterForRemoteNotificationsWithDeviceToken(const std::shared_ptr<NSData>& deviceToken) {
    receive({PushEvent::Kind::deviceToken, deviceToken, nullptr});
    Trace::line("push", "device token " + std::to_string(deviceToken ? deviceToken->length() : 0) + " bytes");
}

void PushNotifications::didFailToRegisterForRemoteNotificationsWithError(const std::shared_ptr<NSError>& error) {
    receive({PushEvent::Kind::registrationError, error, nullptr});
    Trace::line("push",
                "registration failed " + (error ? error->domain() + " " + std::to_string(error->code()) : "none"));
}

void PushNotifications::didReceiveRemoteNotificationFetchCompletionHandler(
    const std::shared_ptr<NSDictionary>& userInfo, const FetchCompletionHandler& completionHandler) {
    receive({PushEvent::Kind::remoteNotification, userInfo, completionHandler});
    Trace::line("push", "remote notification " + (userInfo ? userInfo->contents().dump() : "none"));
}

void PushNotifications::didReceiveNotificationResponse(const std::shared_ptr<UNNotificationResponse>& response) {
    receive({PushEvent::Kind::notificationResponse, response, nullptr});
    Trace::line("push", "notification response " + (response ? response->actionIdentifier() : "none"));
}

bool PushNotifications::finishOldestNotification(UIBackgroundFetchResult result) {
    auto& pending = state().pending;
    if (pending.empty()) {
        Trace::line("push", "no notification to finish");
        return false;
    }
    const PendingDelivery oldest = std::move(pending.front());
    pending.pop_front();
    forgetHandlerOf(oldest.number);
    Trace::line("push", "notification finished " + std::string(nameOf(result)));
    oldest.handler(result);
    return true;
}

std::string PushNotifications::javaScriptEventBody(const PushEvent& event) {
    switch (event.kind) {
    case PushEvent::Kind::deviceToken: {
        const auto token = std::static_pointer_cast<NSData>(event.received);
        return token ? hexOf(token->bytes()) : std::string();
    }
    case PushEvent::Kind::registrationError: {
        const auto error = std::static_pointer_cast<NSError>(event.received);
        return error ? error->localizedDescription() : std::string();
    }
    case PushEvent::Kind::remoteNotification: {
        const auto userInfo = std::static_pointer_cast<NSDictionary>(event.received);
        return userInfo ? userInfo->contents().dump() : std::string("{}");
    }
    case PushEvent::Kind::notificationResponse: {
        const auto response = std::static_pointer_cast<UNNotificationResponse>(event.received);
        if (!response) {
            return "{}";
        }
        const auto& userInfo = response->notification() ? response->notification()->content().userInfo : nullptr;
        return nlohmann::json{{"action", response->actionIdentifier()},
                              {"userInfo", userInfo ? userInfo->contents() : nlohmann::json::object()}}
            .dump();
    }
    }
    return {};
}

const std::deque<PushEvent>& PushNotifications::events() {
    return state().record;
}

void PushNotifications::resetForTesting() {
    state() = ModuleState{};
}
