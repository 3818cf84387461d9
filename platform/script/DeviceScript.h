#pragma once

// A device script: the settings of the simulated device, the launch and the
// events after it. It is read and checked whole before anything launches; a
// bad line raises DeviceScriptError naming the file and the line. A script is
// at most maxBytes long; its JSON arguments follow StrictJSON's rules.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "foundation/NSDictionary.h"
#include "foundation/PlatformFault.h"
#include "script/DeviceEvent.h"
#include "uikit/CGGeometry.h"

class DeviceScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DeviceSettings {
    CGSize screen{390, 844};
    std::optional<std::filesystem::path> package;
    std::vector<PlatformFault> faults;
    bool messaging = true;
};

struct DeviceScript {
    DeviceSettings settings;
    std::shared_ptr<NSDictionary> launchOptions;
    std::vector<DeviceEvent> events;

    static constexpr std::size_t maxBytes = std::size_t{8} << 20U;

    static DeviceScript load(const std::filesystem::path& file);

    // Paths in the script are relative to the script's folder.
    static DeviceScript parse(std::string_view text, const std::filesystem::path& file);
};
