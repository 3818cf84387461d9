#pragma once

// One fixture owns the simulated device: a scratch package holding the
// built-in bundle, every stand-in reset, the trace captured in order, and the
// main queue drained with a bound so that a test fails instead of hanging.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppDelegate.h"
#include "device/Device.h"
#include "support/ScratchPackage.h"

class DeviceFixture : public ::testing::Test {
protected:
    DeviceFixture();
    ~DeviceFixture() override;

public:
    DeviceFixture(const DeviceFixture&) = delete;
    DeviceFixture& operator=(const DeviceFixture&) = delete;
    DeviceFixture(DeviceFixture&&) = delete;
    DeviceFixture& operator=(DeviceFixture&&) = delete;

protected:
    // Boots the application and its AppDelegate; the package is the fixture's
    // folder unless the settings name another.
    const std::shared_ptr<UIApplication>& boot(DeviceSettings settings = {});
    bool launch(const std::shared_ptr<NSDictionary>& launchOptions = nullptr);
    // Boots with the remote-messaging part in front of the host or not, then launches.
    bool launchWithMessaging(bool messaging);
    void perform(DeviceEvent::Action action);

    [[nodiscard]] std::shared_ptr<AppDelegate> appDelegate() const;
    [[nodiscard]] const std::vector<std::string>& trace() const { return lines_; }
    [[nodiscard]] std::vector<std::string> traceOf(std::string_view component) const;
    [[nodiscard]] std::ptrdiff_t positionOf(std::string_view line) const;

    [[nodiscard]] const std::filesystem::path& package() const { return package_.folder(); }
    std::filesystem::path writeFile(const std::filesystem::path& name, std::string_view contents) {
        return package_.writeFile(name, contents);
    }

    // Called with each trace line at the moment it is written.
    std::function<void(std::string_view line)> onTraceLine;

private:
    ScratchPackage package_;
    std::vector<std::string> lines_;
    std::optional<Device> device_;
};
