#include "device/Device.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "device/PlatformReset.h"
#include "device/Probes.h"
#include "device/ViewChain.h"
#include "foundation/Class.h"
#include "foundation/DescribeJSON.h"
#include "foundation/NSDictionary.h"
#include "foundation/Trace.h"
#include "modules/BundleUpdater.h"
#include "modules/OrientationLock.h"
#include "modules/PushNotifications.h"
#include "uikit/MainQueue.h"
#include "usernotifications/UNUserNotificationCenter.h"

namespace {

// An event made without a description describes an empty notification.
const nlohmann::json& descriptionIn(const std::shared_ptr<NSDictionary>& dictionary) {
    // A function-local static, so the reference returned for a null dictionary never dangles.
    static const nlohmann::json empty = nlohmann::json::object();
    return dictionary ? dictionary->contents() : empty;
}

std::shared_ptr<UNNotification> notificationFrom(const nlohmann::json& description) {
    // Reads the description's "payload" key, and uses an empty object when the key is absent.
    return std::make_shared<UNNotification>(UNNotificationContent{
        NSDictionary::dictionaryWithJSON(description.value("payload", nlohmann::json::object()))});
}

// The operating system's own handler for one delivery: it reports each call,
// and says so when the application calls it more than once.
FetchCompletionHandler operatingSystemFetchHandler() {
    // The counter is shared by every copy of this handler. The first call traces "fetch completed"
    // followed by the result's name, and every later call traces "error: fetch completed again"
    // followed by the result's name.
    return FetchCompletionHandler([calls = std::make_shared<int>(0)](UIBackgroundFetchResult result) {
        Trace::line("uikit", (++*calls == 1 ? "fetch completed " : "error: fetch completed again ") +
                                 std::string(nameOf(result)));
    });
}

std::shared_ptr<NSObject> instanceOf(const std::shared_ptr<NSString>& className) {
    const Class cls = NSClassFromString(className);
    // An unknown class name gives null, which boot turns into std::invalid_argument.
    return cls ? cls->createInstance() : nullptr;
}

}  // namespace

struct Device::Performer {
    Device& device;

    void operator()(const device_event::Reload&) const {
        // The bridge is found through the delegate's view chain; if there is none, a trace line
        // takes the place of the reload.
        if (const auto bridge = viewChainOf(device.application_->delegate()).bridge) {
            bridge->reload();
        } else {
            Trace::line("jsruntime", "no bridge to reload");
        }
    }
    void operator()(const device_event::Lock& lock) const { OrientationLock::lock(lock.orientation); }
    void operator()(const device_event::Unlock&) const { OrientationLock::unlock(); }
    void operator()(const device_event::Update& update) const { BundleUpdater::installUpdate(update.bundleFile); }
    void operator()(const device_event::Discard&) const { BundleUpdater::discardUpdates(); }
    void operator()(const device_event::Inspect&) const { Trace::line("chain", inspectViewChain(device.application_)); }
    void operator()(const device_event::Orientations&) const {
        Trace::line("orientations", probeOrientations(device.application_));
    }
    void operator()(const device_event::Token& token) const {
        device.application_->deliverDeviceToken(NSData::dataWithBytes(token.bytes));
    }
    void operator()(const device_event::TokenError& error) const {
        device.application_->deliverRegistrationError(NSError::errorWithDomain(error.domain, error.code, error.text));
    }
    void operator()(const device_event::Remote& remote) const {
        // Each remote delivery gets a handler and counter of its own, so a repeated completion is
        // counted per delivery.
        device.application_->deliverRemoteNotification(remote.payload, operatingSystemFetchHandler());
    }
    void operator()(const device_event::Finish& finish) const {
        // Finishes the module's oldest pending notification with the event's result.
        PushNotifications::finishOldestNotification(finish.result);
    }
    void operator()(const device_event::Present& present) const {
        const auto& description = descriptionIn(present.notification);
        // Kept before the centre is looked up, so a later Respond can use it even when no centre
        // exists.
        device.lastPresented_ = notificationFrom(description);
        Trace::line("usernotifications", "notification arrives in front " + describeJSON(description));
        // The centre may be none, and then nothing is presented.
        if (const auto center = UNUserNotificationCenter::currentNotificationCenter()) {
            center->presentNotification(device.lastPresented_);
        }
    }
    void operator()(const device_event::Respond& respond) const {
        // The event's own notification comes first, then the last one presented, then an empty
        // notification.
        const auto notification = respond.notification    ? notificationFrom(respond.notification->contents())
                                  : device.lastPresented_ ? device.lastPresented_
                                                          : notificationFrom(nlohmann::json::object());
        if (const auto center = UNUserNotificationCenter::currentNotificationCenter()) {
            center->deliverResponse(std::make_shared<UNNotificationResponse>(respond.action, notification));
        }
    }
};

Device::Device(const DeviceSettings& settings) {
    resetPlatform(settings);
}

// Teardown allocates nothing and cannot throw, so that it is safe while an
// allocation failure unwinds; the next device resets the stand-ins anyway.
Device::~Device() noexcept {
    // The shared application is cleared before this device's own references are released.
    UIApplication::setSharedApplication(nullptr);
    lastPresented_.reset();
    application_.reset();
}

const std::shared_ptr<UIApplication>& Device::boot(const std::shared_ptr<NSString>& principalClassName,
                                                   const std::shared_ptr<NSString>& delegateClassName) {
    // With no class name a plain UIApplication is made; otherwise the class must exist and derive
    // from UIApplication.
    auto application = principalClassName ? std::dynamic_pointer_cast<UIApplication>(instanceOf(principalClassName))
                                          : std::make_shared<UIApplication>();
    if (!application) {
        // principalClassName cannot be null here, because that branch always yields an
        // application.
        throw std::invalid_argument("no application class " + principalClassName->UTF8String());
    }
    auto delegate = std::dynamic_pointer_cast<UIApplicationDelegate>(instanceOf(delegateClassName));
    if (!delegate) {
        // The delegate's class name may be null, and the message then says none.
        throw std::invalid_argument("no application delegate class " +
                                    (delegateClassName ? delegateClassName->UTF8String() : "none"));
    }
    application->setDelegate(delegate);
    // The delegate is attached before the application becomes shared, so anything that reaches the
    // shared application already finds it.
    UIApplication::setSharedApplication(application);
    application_ = std::move(application);
    return application_;
}

bool Device::launch(const std::shared_ptr<NSDictionary>& launchOptions) {
    // Work queued during launch runs before the result is returned.
    const bool launched = application_->finishLaunching(launchOptions);
    MainQueue::runUntilIdle();
    return launched;
}

void Device::perform(DeviceEvent event) {
    // The queue is drained after every event, so each event's queued work is finished before the
    // next one.
    std::visit(Performer{*this}, event.action);
    MainQueue::runUntilIdle();
}
