#pragma once

// The simulated device: it plays the operating system for the application.
// It resets every stand-in when it starts, so one Device is one run of the
// process; when it ends it lets go of the application. It boots the application object and its
// delegate from their class names, launches, delivers the events of a
// device script and answers the probes. Main thread.

#include <memory>

#include "foundation/NSString.h"
#include "script/DeviceScript.h"
#include "uikit/UIApplication.h"
#include "usernotifications/UNNotification.h"

class NSDictionary;

class Device {
public:
    explicit Device(const DeviceSettings& settings);
    ~Device() noexcept;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    Device(Device&&) = delete;
    Device& operator=(Device&&) = delete;

    // Creates the application object and its delegate; throws
    // std::invalid_argument when a class name names no suitable class.
    const std::shared_ptr<UIApplication>& boot(const std::shared_ptr<NSString>& principalClassName,
                                               const std::shared_ptr<NSString>& delegateClassName);

    // Calls the launch callback, then runs the main queue until idle.
    bool launch(const std::shared_ptr<NSDictionary>& launchOptions);

    // Delivers the event, then runs the main queue until idle. The event is
    // taken, so that its payload is let go of once the app is done with it.
    void perform(DeviceEvent event);

    [[nodiscard]] const std::shared_ptr<UIApplication>& application() const { return application_; }

private:
    struct Performer;

    std::shared_ptr<UIApplication> application_;
    std::shared_ptr<UNNotification> lastPresented_;
};
