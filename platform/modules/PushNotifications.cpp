#include "modules/PushNotifications.h"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/Trace.h"

namespace {

std::vector<PushEvent>& received() {
    static std::vector<PushEvent> events;
    return events;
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
    received().push_back({PushEvent::Kind::deviceToken, deviceToken, nullptr});
    Trace::line("push", "device token " + std::to_string(deviceToken ? deviceToken->length() : 0) + " bytes");
}

void PushNotifications::didFailToRegisterForRemoteNotificationsWithError(const std::shared_ptr<NSError>& error) {
    received().push_back({PushEvent::Kind::registrationError, error, nullptr});
    Trace::line("push",
                "registration failed " + (error ? error->domain() + " " + std::to_string(error->code()) : "none"));
}

void PushNotifications::didReceiveRemoteNotificationFetchCompletionHandler(
    const std::shared_ptr<NSDictionary>& userInfo, const FetchCompletionHandler& completionHandler) {
    received().push_back({PushEvent::Kind::remoteNotification, userInfo, completionHandler});
    Trace::line("push", "remote notification " + (userInfo ? userInfo->contents().dump() : "none"));
}

void PushNotifications::didReceiveNotificationResponse(const std::shared_ptr<UNNotificationResponse>& response) {
    received().push_back({PushEvent::Kind::notificationResponse, response, nullptr});
    Trace::line("push", "notification response " + (response ? response->actionIdentifier() : "none"));
}

bool PushNotifications::finishOldestNotification(UIBackgroundFetchResult result) {
    for (auto& event : received()) {
        if (event.completionHandler) {
            const FetchCompletionHandler handler = std::move(event.completionHandler);
            event.completionHandler = nullptr;
            Trace::line("push", "notification finished " + std::string(nameOf(result)));
            handler(result);
            return true;
        }
    }
    Trace::line("push", "no notification to finish");
    return false;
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

const std::vector<PushEvent>& PushNotifications::events() {
    return received();
}

void PushNotifications::resetForTesting() {
    received().clear();
}
