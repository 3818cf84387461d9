/*
 * Wraps a Device for the benchmarks. The constructor points the trace at a sink that discards
 * every line, and the destructor removes it after the kept device is gone. The play methods each
 * build, run and drop a device of their own. launch keeps one in device_, and every accessor reads
 * from that device, so they need launch to have been called first.
 */
#include "BenchmarkDevice.h"

#include <string_view>

#include "AppDelegate.h"
#include "foundation/Class.h"
#include "foundation/Trace.h"
#include "jsruntime/JSBridge.h"
#include "jsruntime/JSRootView.h"

namespace {

std::shared_ptr<AppDelegate> appDelegateOf(const std::shared_ptr<UIApplication>& application) {
    // Null if the delegate is not an AppDelegate.
    return std::dynamic_pointer_cast<AppDelegate>(application->delegate());
}

void bootAndLaunch(Device& device) {
    // With no principal class name, Device::boot makes a plain UIApplication.
    device.boot(nullptr, NSStringFromClass(classOf<AppDelegate>()));
    device.launch(nullptr);
}

}  // namespace

BenchmarkDevice::BenchmarkDevice() {
    Trace::setSink([](std::string_view) {});
}

BenchmarkDevice::~BenchmarkDevice() {
    // The device goes first, while the silent sink is still in place.
    device_.reset();
    Trace::setSink(nullptr);
}

DeviceSettings BenchmarkDevice::settings() const {
    DeviceSettings settings;
    // Only the package is set; every other setting keeps its default.
    settings.package = package_.folder();
    return settings;
}

void BenchmarkDevice::playWholeLaunch() const {
    Device device(settings());
    bootAndLaunch(device);
}

void BenchmarkDevice::playScript(std::string_view text) const {
    // The script is read as if it were the file scale.events inside the scratch package, and the
    // package is then set whatever the script said.
    auto script = DeviceScript::parse(text, package_.folder() / "scale.events");
    script.settings.package = package_.folder();
    Device device(script.settings);
    device.boot(nullptr, NSStringFromClass(classOf<AppDelegate>()));
    device.launch(nullptr);
    for (const auto& event : script.events) {
        device.perform(event);
    }
}

void BenchmarkDevice::launch() {
    device_.reset();
    bootAndLaunch(device_.emplace(settings()));
}

const std::shared_ptr<UIApplication>& BenchmarkDevice::application() const {
    // Throws std::bad_optional_access if launch has not been called.
    return device_.value().application();
}

const std::shared_ptr<UIWindow>& BenchmarkDevice::window() const {
    return application()->delegate()->window();
}

std::shared_ptr<JSBridge> BenchmarkDevice::bridge() const {
    // AppDelegate set the bridge's root view as the root view controller's view; if it is not a
    // JSRootView, the cast yields null.
    const auto rootView = std::dynamic_pointer_cast<JSRootView>(window()->rootViewController()->view());
    return rootView->bridge();
}

std::shared_ptr<UIApplicationDelegate> BenchmarkDevice::applicationDelegate() const {
    return application()->delegate();
}

std::shared_ptr<JSBridgeDelegate> BenchmarkDevice::bridgeDelegate() const {
    return bridge()->delegate();
}

std::shared_ptr<UNUserNotificationCenterDelegate> BenchmarkDevice::notificationCenterDelegate() const {
    // Reached through AppDelegate, because the launch callback made that same object the
    // notification centre's delegate.
    return appDelegateOf(application());
}
