#include "BenchmarkDevice.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "AppDelegate.h"
#include "foundation/Class.h"
#include "foundation/Trace.h"
#include "jsruntime/JSBridge.h"
#include "jsruntime/JSRootView.h"

namespace {

std::filesystem::path freshPackage() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a package folder from " + pattern);
    }
    std::filesystem::path package = pattern;
    std::ofstream(package / "main.jsbundle") << "AppRegistry.registerComponent(\"Velmora\", () => App);\n";
    return package;
}

std::shared_ptr<AppDelegate> appDelegateOf(const std::shared_ptr<UIApplication>& application) {
    return std::dynamic_pointer_cast<AppDelegate>(application->delegate());
}

void bootAndLaunch(Device& device) {
    device.boot(nullptr, NSStringFromClass(classOf<AppDelegate>()));
    device.launch(nullptr);
}

}  // namespace

BenchmarkDevice::BenchmarkDevice() : package_(freshPackage()) {
    Trace::setSink([](std::string_view) {});
}

BenchmarkDevice::~BenchmarkDevice() {
    device_.reset();
    Trace::setSink(nullptr);
    std::error_code error;
    std::filesystem::remove_all(package_, error);
}

DeviceSettings BenchmarkDevice::settings() const {
    DeviceSettings settings;
    settings.package = package_;
    return settings;
}

void BenchmarkDevice::playWholeLaunch() const {
    Device device(settings());
    bootAndLaunch(device);
}

void BenchmarkDevice::playScript(std::string_view text) const {
    auto script = DeviceScript::parse(text, package_ / "scale.events");
    script.settings.package = package_;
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
    return device_.value().application();
}

const std::shared_ptr<UIWindow>& BenchmarkDevice::window() const {
    return application()->delegate()->window();
}

std::shared_ptr<JSBridge> BenchmarkDevice::bridge() const {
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
    return appDelegateOf(application());
}
