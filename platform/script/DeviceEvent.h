#pragma once

// One line of a device script after the settings: what the operating system,
// the user or the JavaScript application does, or a probe that reads the app.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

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
    nlohmann::json payload;
};
struct Finish {
    UIBackgroundFetchResult result;
};
struct Present {
    nlohmann::json notification;
};
struct Respond {
    std::string action;
    std::optional<nlohmann::json> notification;
};

}  // namespace device_event

struct DeviceEvent {
    using Action = std::variant<device_event::Reload, device_event::Lock, device_event::Unlock, device_event::Update,
                                device_event::Discard, device_event::Inspect, device_event::Orientations,
                                device_event::Token, device_event::TokenError, device_event::Remote,
                                device_event::Finish, device_event::Present, device_event::Respond>;

    Action action;
};
