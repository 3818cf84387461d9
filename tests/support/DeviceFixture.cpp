/*
 * Sets up a simulated device for each test. The constructor resets the platform against the
 * fixture's scratch package and sends every trace line, in order, into one list. `boot` replaces
 * any earlier device, and `launch` boots first when no device exists yet. The queries read either
 * that list or the current device's delegate.
 */
#include "support/DeviceFixture.h"

#include <algorithm>

#include "device/PlatformReset.h"
#include "foundation/Class.h"
#include "foundation/Trace.h"
#include "support/TraceFilter.h"

DeviceFixture::DeviceFixture() {
    // A test that never boots still finds every stand-in as a new process does.
    DeviceSettings settings;
    settings.package = package();
    resetPlatform(settings);
    // The sink captures `this`, which is why the destructor clears it.
    Trace::setSink([this](std::string_view line) {
        lines_.emplace_back(line);
        if (onTraceLine) {
            onTraceLine(line);
        }
    });
}

DeviceFixture::~DeviceFixture() {
    // The device is destroyed while the sink is still set, so lines traced during its teardown
    // still land in `lines_`.
    device_.reset();
    Trace::setSink(nullptr);
}

const std::shared_ptr<UIApplication>& DeviceFixture::boot(DeviceSettings settings) {
    if (!settings.package) {
        settings.package = package();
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
    const std::string prefix = std::string(component) + ": ";
    return linesStartingWith(lines_, {prefix});
}

// Gives the index in capture order, or -1 when the line is absent, so tests can check that one
// line came before another by comparing positions.
std::ptrdiff_t DeviceFixture::positionOf(std::string_view line) const {
    const auto found = std::find(lines_.begin(), lines_.end(), line);
    return found == lines_.end() ? -1 : found - lines_.begin();
}
