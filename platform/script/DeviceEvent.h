#pragma once

// One line of a device script after the settings: what the operating system,
// the user or the JavaScript application does, or a probe that reads the app.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "foundation/NSDictionary.h"
#include "modules/OrientationLock.h"
#include "uikit/UIBackgroundFetchResult.h"

namespace device_event {

struct Reload {};
struct Lock {
    OrientationLock::Orientation orientation;
};
struct Unlock {};
struct Update {
    std::filesystem::path bundleFile;
};
struct Discard {};
struct Inspect {};
struct Orientations {};
struct Token {
    std::vector<std::uint8_t> bytes;
};
struct TokenError {
    std::string domain;
    std::int64_t code = 0;
    std::string text;
};
struct Remote {
    std::shared_ptr<NSDictionary> payload;
};
struct Finish {
    UIBackgroundFetchResult result;
};
struct Present {
    std::shared_ptr<NSDictionary> notification;
};
// Without a description, the response is to the notification last presented.
struct Respond {
    std::string action;
    std::shared_ptr<NSDictionary> notification;
};

}  // namespace device_event

struct DeviceEvent {
    using Action = std::variant<device_event::Reload, device_event::Lock, device_event::Unlock, device_event::Update,
                                device_event::Discard, device_event::Inspect, device_event::Orientations,
                                device_event::Token, device_event::TokenError, device_event::Remote,
                                device_event::Finish, device_event::Present, device_event::Respond>;

    Action action;
};
