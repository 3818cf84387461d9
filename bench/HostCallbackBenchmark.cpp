// Each host callback and query against the direct call of what it hands on,
// in one run: NAME/host is the call on AppDelegate as the framework, the
// bridge or the notification centre makes it; NAME/direct is the module's
// handler (or the completion handler) called with the same arguments.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchmarkDevice.h"
#include "PushEventBatches.h"
#include "foundation/NSData.h"
#include "foundation/NSDictionary.h"
#include "foundation/NSError.h"
#include "modules/BundleUpdater.h"
#include "modules/OrientationLock.h"
#include "modules/PushNotifications.h"
#include "usernotifications/UNUserNotificationCenter.h"

namespace {

// The same options AppDelegate answers with, so the direct side hands the completion handler
// exactly what the host side does.
constexpr UNNotificationPresentationOptions shownInFront = UNNotificationPresentationOptionBadge |
                                                           UNNotificationPresentationOptionSound |
                                                           UNNotificationPresentationOptionAlert;

// What the operating system delivers, made once before the timed loop.
struct Delivery {
    // Every member is made once per benchmark, outside the timed loop, and both sides of a pair
    // read the same values.
    std::shared_ptr<NSData> deviceToken = NSData::dataWithBytes(std::vector<std::uint8_t>(32, 0xA7));
    std::shared_ptr<NSError> error = NSError::errorWithDomain("NSCocoaErrorDomain", 3010, "no push service");
    std::shared_ptr<NSDictionary> userInfo =
        NSDictionary::dictionaryWithJSON({{"aps", {{"alert", "New episode"}, {"badge", 1}}}, {"episode", 42}});
    // Does nothing, so neither side pays for reporting a fetch result.
    FetchCompletionHandler fetchCompletionHandler{[](UIBackgroundFetchResult) {}};
    // The notification carries the same userInfo as the remote delivery.
    std::shared_ptr<UNNotification> notification = std::make_shared<UNNotification>(UNNotificationContent{userInfo});
    std::shared_ptr<UNNotificationResponse> response = std::make_shared<UNNotificationResponse>("open", notification);
    // The real current centre, passed as the operating system would pass it.
    std::shared_ptr<UNUserNotificationCenter> center = UNUserNotificationCenter::currentNotificationCenter();
    // Shared between the Delivery and the handler's capture, so the presentation benchmarks can
    // read back what the handler was given and return it.
    std::shared_ptr<UNNotificationPresentationOptions> presentationAnswer =
        std::make_shared<UNNotificationPresentationOptions>(UNNotificationPresentationOptionNone);
    // Records the options it receives, so the compiler cannot drop the answer.
    PresentationCompletionHandler presentationCompletionHandler{
        [answer = presentationAnswer](UNNotificationPresentationOptions options) { *answer = options; }};
    // Does nothing, so both sides time only the call that hands the response on.
    ResponseCompletionHandler responseCompletionHandler{[] {}};
};

// One launched application and one delivery, made before the timed loop;
// makeCall turns them into the call that the loop times, so that taking the
// delegate in the role its caller holds it costs nothing inside the loop.
template <class MakeCall>
void measure(benchmark::State& state, MakeCall makeCall) {
    // The device, its launch and the delivery sit outside the loop, so setup is never timed.
    BenchmarkDevice device;
    device.launch();
    const Delivery delivery;
    // makeCall runs once; only the call it returns runs inside the loop.
    const auto call = makeCall(device, delivery);
    // The calls with no result are the ones that reach PushNotifications, so only they are cleared
    // in batches; a call that returns a value is timed with its result kept alive by
    // DoNotOptimize.
    if constexpr (std::is_void_v<decltype(call())>) {
        PushEventBatches batches;
        for (auto _ : state) {
            call();
            // Every 1024 calls the module is cleared with the timer paused.
            batches.afterCall(state);
        }
    } else {
        for (auto _ : state) {
            benchmark::DoNotOptimize(call());
        }
    }
}

void bundleLocationHost(benchmark::State& state) {
    measure(state, [](const BenchmarkDevice& device, const Delivery&) {
        // Both pointers are copied into the call when it is made, so fetching the delegate in its
        // bridge role costs nothing per iteration.
        return [delegate = device.bridgeDelegate(), bridge = device.bridge()] {
            return delegate->bundleURLForBridge(bridge);
        };
    });
}

void bundleLocationDirect(benchmark::State& state) {
    // Takes no device state, only the module's answer.
    measure(state, [](const BenchmarkDevice&, const Delivery&) { return [] { return BundleUpdater::bundleURL(); }; });
}

void orientationsHost(benchmark::State& state) {
    measure(state, [](const BenchmarkDevice& device, const Delivery&) {
        return
            [delegate = device.applicationDelegate(), &application = device.application(), &window = device.window()] {
                return delegate->applicationSupportedInterfaceOrientationsForWindow(application, window);
            };
    });
}

void orientationsDirect(benchmark::State& state) {
    measure(state,
            [](const BenchmarkDevice&, const Delivery&) { return [] { return OrientationLock::currentMask(); }; });
}

void deviceTokenHost(benchmark::State& state) {
    measure(state, [](const BenchmarkDevice& device, const Delivery& delivery) {
        // The delegate is taken in the role the framework holds it in, so the call is dispatched
        // as the framework's would be.
        return [delegate = device.applicationDelegate(), &application = device.application(), &delivery] {
            delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(application, delivery.deviceToken);
        };
    });
}

void deviceTokenDirect(benchmark::State& state) {
    measure(state, [](const BenchmarkDevice&, const Delivery& delivery) {
        // Passes the same token the host side passes.
        return
            [&delivery] { PushNotifications::didRegisterForRemoteNotificationsWithDeviceToken(delivery.deviceToken); };
    });
}

void registrationErrorHost(benchmark::State& state) {
    measure(state, [](const BenchmarkDevice& device, const Delivery& delivery) {
        // Same shape as the token call, with the delivery's error.
        return [delegate = device.applicationDelegate(), &application = device.application(), &delivery] {
            delegate->applicationDidFailToRegisterForRemoteNotificationsWithError(application, delivery.error);
        };
    });
}

void registrationErrorDirect(benchmark::State& state) {
    measure(state, [](const BenchmarkDevice&, const Delivery& delivery) {
        // Passes the same error object the host side passes.
        return [&delivery] { PushNotifications::didFailToRegisterForRemoteNotificationsWithError(delivery.error); };
    });
}

void remoteNotificationHost(benchmark::State& state) {
    measure(state, [](const BenchmarkDevice& device, const Delivery& delivery) {
        // The completion handler is the Delivery's no-op, so the module stores a handler that
        // nobody finishes; that is why this pair runs in batches.
        return [delegate = device.applicationDelegate(), &application = device.application(), &delivery] {
            delegate->applicationDidReceiveRemoteNotificationFetchCompletionHandler(application, delivery.userInfo,
                                                                                    delivery.fetchCompletionHandler);
        };
    });
}

void remoteNotificationDirect(benchmark::State& state) {
    measure(state, [](const BenchmarkDevice&, const Delivery& delivery) {
        return [&delivery] {
            // Passes the same payload and handler the host side passes.
            PushNotifications::didReceiveRemoteNotificationFetchCompletionHandler(delivery.userInfo,
                                                                                  delivery.fetchCompletionHandler);
        };
    });
}

void presentationHost(benchmark::State& state) {
    measure(state, [](const BenchmarkDevice& device, const Delivery& delivery) {
        // Taken in the role the notification centre holds it in.
        return [delegate = device.notificationCenterDelegate(), &delivery] {
            delegate->userNotificationCenterWillPresentNotificationWithCompletionHandler(
                delivery.center, delivery.notification, delivery.presentationCompletionHandler);
            // Returns whatever AppDelegate gave the completion handler.
            return *delivery.presentationAnswer;
        };
    });
}

void presentationDirect(benchmark::State& state) {
    measure(state, [](const BenchmarkDevice&, const Delivery& delivery) {
        return [&delivery] {
            // Hands the handler the options AppDelegate would choose.
            delivery.presentationCompletionHandler(shownInFront);
            return *delivery.presentationAnswer;
        };
    });
}

void responseHost(benchmark::State& state) {
    measure(state, [](const BenchmarkDevice& device, const Delivery& delivery) {
        return [delegate = device.notificationCenterDelegate(), &delivery] {
            delegate->userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(
                delivery.center, delivery.response, delivery.responseCompletionHandler);
        };
    });
}

void responseDirect(benchmark::State& state) {
    measure(state, [](const BenchmarkDevice&, const Delivery& delivery) {
        return [&delivery] {
            // The module first and then the completion handler, in the same order as AppDelegate.
            PushNotifications::didReceiveNotificationResponse(delivery.response);
            delivery.responseCompletionHandler();
        };
    });
}

}  // namespace

// Each pair is registered side by side under the callback's name, with /host and /direct marking
// the two sides.
BENCHMARK(bundleLocationHost)->Name("bundleURLForBridge/host");
BENCHMARK(bundleLocationDirect)->Name("bundleURLForBridge/direct");
BENCHMARK(orientationsHost)->Name("supportedInterfaceOrientationsForWindow/host");
BENCHMARK(orientationsDirect)->Name("supportedInterfaceOrientationsForWindow/direct");
BENCHMARK(deviceTokenHost)->Name("didRegisterForRemoteNotificationsWithDeviceToken/host");
BENCHMARK(deviceTokenDirect)->Name("didRegisterForRemoteNotificationsWithDeviceToken/direct");
BENCHMARK(registrationErrorHost)->Name("didFailToRegisterForRemoteNotificationsWithError/host");
BENCHMARK(registrationErrorDirect)->Name("didFailToRegisterForRemoteNotificationsWithError/direct");
BENCHMARK(remoteNotificationHost)->Name("didReceiveRemoteNotificationFetchCompletionHandler/host");
BENCHMARK(remoteNotificationDirect)->Name("didReceiveRemoteNotificationFetchCompletionHandler/direct");
BENCHMARK(presentationHost)->Name("willPresentNotificationWithCompletionHandler/host");
BENCHMARK(presentationDirect)->Name("willPresentNotificationWithCompletionHandler/direct");
BENCHMARK(responseHost)->Name("didReceiveNotificationResponseWithCompletionHandler/host");
BENCHMARK(responseDirect)->Name("didReceiveNotificationResponseWithCompletionHandler/direct");
