#pragma once

// The simulated device as the benchmarks use it: a scratch package of its
// own that holds the built-in bundle, and the trace silenced so that the figures
// hold the work, not the printing. It either plays whole runs, one after the
// other, or keeps one launched application whose callbacks the benchmarks
// call. Main thread; one at a time, as every Device resets the stand-ins.

#include <memory>
#include <optional>
#include <string_view>

#include "device/Device.h"
#include "jsruntime/JSBridgeDelegate.h"
#include "support/ScratchPackage.h"
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIWindow.h"
#include "usernotifications/UNUserNotificationCenterDelegate.h"

class BenchmarkDevice {
public:
    BenchmarkDevice();
    ~BenchmarkDevice();
    BenchmarkDevice(const BenchmarkDevice&) = delete;
    BenchmarkDevice& operator=(const BenchmarkDevice&) = delete;
    BenchmarkDevice(BenchmarkDevice&&) = delete;
    BenchmarkDevice& operator=(BenchmarkDevice&&) = delete;

    // One run of the process: a new device boots the application, launches
    // it without options and ends.
    void playWholeLaunch() const;

    // One run of the process on a device script: it is read whole, then a new
    // device boots the application, launches it and plays every event.
    void playScript(std::string_view text) const;

    // Boots and launches the application that stays for the accessors below.
    void launch();

    [[nodiscard]] const std::shared_ptr<UIApplication>& application() const;
    [[nodiscard]] const std::shared_ptr<UIWindow>& window() const;
    [[nodiscard]] std::shared_ptr<JSBridge> bridge() const;

    // The application delegate in each of its roles, typed as the framework,
    // the bridge and the notification centre hold it, so that every call on
    // it is dispatched as theirs is.
    [[nodiscard]] std::shared_ptr<UIApplicationDelegate> applicationDelegate() const;
    [[nodiscard]] std::shared_ptr<JSBridgeDelegate> bridgeDelegate() const;
    [[nodiscard]] std::shared_ptr<UNUserNotificationCenterDelegate> notificationCenterDelegate() const;

private:
    [[nodiscard]] DeviceSettings settings() const;

    ScratchPackage package_;
    std::optional<Device> device_;
};
