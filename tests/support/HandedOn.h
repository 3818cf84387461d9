#pragma once

// What a push event hands on to the JavaScript application, named by its
// kind, so that a test checks kind and identity together on the very object.

#include <memory>
#include <string_view>
#include <utility>
#include <variant>

#include "modules/PushNotifications.h"

using HandedOn = std::pair<std::string_view, std::shared_ptr<NSObject>>;

inline HandedOn handedOn(const PushEvent& event) {
    struct Visitor {
        HandedOn operator()(const push_event::DeviceToken& received) const { return {"token", received.token}; }
        HandedOn operator()(const push_event::RegistrationError& received) const { return {"error", received.error}; }
        HandedOn operator()(const push_event::RemoteNotification& received) const {
            return {"remote", received.userInfo};
        }
        HandedOn operator()(const push_event::NotificationResponse& received) const {
            return {"response", received.response};
        }
    };
    return std::visit(Visitor{}, event.received);
}

// The fetch completion handler an event holds; none for every kind but a
// remote notification.
inline FetchCompletionHandler handlerOf(const PushEvent& event) {
    const auto* remote = std::get_if<push_event::RemoteNotification>(&event.received);
    return remote ? remote->completionHandler : nullptr;
}
