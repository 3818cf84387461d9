#include "support/DeviceFixture.h"

#include <algorithm>
#include <atomic>
#include <fstream>

#include <unistd.h>

#include "device/PlatformReset.h"
#include "foundation/Class.h"
#include "foundation/Trace.h"

namespace {

std::filesystem::path freshFolder() {
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("velmora-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

DeviceFixture::DeviceFixture() : package_(freshFolder()) {
    // A test that never boots still finds every stand-in as a new process does.
    DeviceSettings settings;
    settings.package = package_;
    resetPlatform(settings);
    writeFile("main.jsbundle", "AppRegistry.registerComponent(\"Velmora\", () => App);\n");
    Trace::setSink([this](std::string_view line) {
        lines_.emplace_back(line);
        if (onTraceLine) {
            onTraceLine(line);
        }
    });
}

DeviceFixture::~DeviceFixture() {
    device_.reset();
    Trace::setSink(nullptr);
    std::filesystem::remove_all(package_);
}

const std::shared_ptr<UIApplication>& DeviceFixture::boot(DeviceSettings settings) {
    if (!settings.package) {
        settings.package = package_;
    }
    device_.reset();
    device_.emplace(settings);
    return device_->boot(nullptr, NSStringFromClass(classOf<AppDelegate>()));
}

bool DeviceFixture::launch(const std::shared_ptr<NSDictionary>& launchOptions) {
    if (!device_) {
        boot();
    }
    return device_->launch(launchOptions);
}

bool DeviceFixture::launchWithMessaging(bool messaging) {
    DeviceSettings settings;
    settings.messaging = messaging;
    boot(settings);
    return launch();
}

void DeviceFixture::perform(DeviceEvent::Action action) {
    device_->perform(DeviceEvent{std::move(action)});
}

std::shared_ptr<AppDelegate> DeviceFixture::appDelegate() const {
    return device_ ? std::dynamic_pointer_cast<AppDelegate>(device_->application()->delegate()) : nullptr;
}

std::vector<std::string> DeviceFixture::traceOf(std::string_view component) const {
    std::vector<std::string> lines;
    const std::string prefix = std::string(component) + ": ";
    std::copy_if(lines_.begin(), lines_.end(), std::back_inserter(lines),
                 [&](const std::string& line) { return line.starts_with(prefix); });
    return lines;
}

std::ptrdiff_t DeviceFixture::positionOf(std::string_view line) const {
    const auto found = std::find(lines_.begin(), lines_.end(), line);
    return found == lines_.end() ? -1 : found - lines_.begin();
}

std::filesystem::path DeviceFixture::writeFile(const std::string& name, const std::string& contents) {
    auto file = package_ / name;
    std::ofstream(file, std::ios::binary) << contents;
    return file;
}
