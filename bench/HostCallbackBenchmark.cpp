// Each host callback and query against the direct call of what it hands on,
// in one run: NAME/host is the call on AppDelegate as the framework, the
// bridge or the notification centre makes it; NAME/direct is the module's
// handler (or the completion handler) called with the same arguments.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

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

constexpr UNNotificationPresentationOptions shownInFront = UNNotificationPresentationOptionBadge |
                                                           UNNotificationPresentationOptionSound |
                                                           UNNotificationPresentationOptionAlert;

// What the operating system delivers, made once before the timed loop.
struct Delivery {
    std::shared_ptr<NSData> deviceToken = NSData::dataWithBytes(std::vector<std::uint8_t>(32, 0xA7));
    std::shared_ptr<NSError> error = NSError::errorWithDomain("NSCocoaErrorDomain", 3010, "no push service");
    std::shared_ptr<NSDictionary> userInfo =
        NSDictionary::dictionaryWithJSON({{"aps", {{"alert", "New episode"}, {"badge", 1}}}, {"episode", 42}});
    FetchCompletionHandler fetchCompletionHandler{[](UIBackgroundFetchResult) {}};
    std::shared_ptr<UNNotification> notification = std::make_shared<UNNotification>(
        UNNotificationContent{"New episode", "Episode 42 is out", "episode", userInfo}, true);
    std::shared_ptr<UNNotificationResponse> response = std::make_shared<UNNotificationResponse>("open", notification);
    std::shared_ptr<UNUserNotificationCenter> center = UNUserNotificationCenter::currentNotificationCenter();
};

void bundleLocationHost(benchmark::State& state) {
    BenchmarkDevice device;
    device.launch();
    const auto delegate = device.bridgeDelegate();
    const auto bridge = device.bridge();
    for (auto _ : state) {
        auto url = delegate->bundleURLForBridge(bridge);
        benchmark::DoNotOptimize(url);
    }
}

void bundleLocationDirect(benchmark::State& state) {
    BenchmarkDevice device;
    device.launch();
    for (auto _ : state) {
        auto url = BundleUpdater::bundleURL();
        benchmark::DoNotOptimize(url);
    }
}

void orientationsHost(benchmark::State& state) {
    BenchmarkDevice device;
    device.launch();
    const auto delegate = device.applicationDelegate();
    const auto& application = device.application();
    const auto& window = device.window();
    for (auto _ : state) {
        auto mask = delegate->applicationSupportedInterfaceOrientationsForWindow(application, window);
        benchmark::DoNotOptimize(mask);
    }
}

void orientationsDirect(benchmark::State& state) {
    BenchmarkDevice device;
    device.launch();
    for (auto _ : state) {
        auto mask = OrientationLock::currentMask();
        benchmark::DoNotOptimize(mask);
    }
}

void deviceTokenHost(benchmark::State& state) {
    BenchmarkDevice device;
    device.launch();
    const Delivery delivery;
    const auto delegate = device.applicationDelegate();
    const auto& application = device.application();
    PushEventBatches batches;
    for (auto _ : state) {
        delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(application, delivery.deviceToken);
        batches.afterCall(state);
    }
}

void deviceTokenDirect(benchmark::State& state) {
    BenchmarkDevice device;
    device.launch();
    const Delivery delivery;
    PushEventBatches batches;
    for (auto _ : state) {
        PushNotifications::didRegisterForRemoteNotificationsWithDeviceToken(delivery.deviceToken);
        batches.afterCall(state);
    }
}

void registrationErrorHost(benchmark::State& state) {
    BenchmarkDevice device;
    device.launch();
    const Delivery delivery;
    const auto delegate = device.applicationDelegate();
    const auto& application = device.application();
    PushEventBatches batches;
    for (auto _ : state) {
        delegate->applicationDidFailToRegisterForRemoteNotificationsWithError(application, delivery.error);
        batches.afterCall(state);
    }
}

void registrationErrorDirect(benchmark::State& state) {
    BenchmarkDevice device;
    device.launch();
    const Delivery delivery;
    PushEventBatches batches;
    for (auto _ : state) {
        PushNotifications::didFailToRegisterForRemoteNotificationsWithError(delivery.error);
        batches.afterCall(state);
    }
}

void remoteNotificationHost(benchmark::State& state) {
    BenchmarkDevice device;
    device.launch();
    const Delivery delivery;
    const auto delegate = device.applicationDelegate();
    const auto& application = device.application();
    PushEventBatches batches;
    for (auto _ : state) {
        delegate->applicationDidReceiveRemoteNotificationFetchCompletionHandler(application, delivery.userInfo,
                                                                                delivery.fetchCompletionHandler);
        batches.afterCall(state);
    }
}

void remoteNotificationDirect(benchmark::State& state) {
    BenchmarkDevice device;
    device.launch();
    const Delivery delivery;
    PushEventBatches batches;
    for (auto _ : state) {
        PushNotifications::didReceiveRemoteNotificationFetchCompletionHandler(delivery.userInfo,
                                                                              delivery.fetchCompletionHandler);
        batches.afterCall(state);
    }
}

void presentationHost(benchmark::State& state) {
    BenchmarkDevice device;
    device.launch();
    const Delivery delivery;
    const auto delegate = device.notificationCenterDelegate();
    UNNotificationPresentationOptions answer = UNNotificationPresentationOptionNone;
    const PresentationCompletionHandler completionHandler(
        [&answer](UNNotificationPresentationOptions options) { answer = options; });
    for (auto _ : state) {
        delegate->userNotificationCenterWillPresentNotificationWithCompletionHandler(
            delivery.center, delivery.notification, completionHandler);
        benchmark::DoNotOptimize(answer);
    }
}

void presentationDirect(benchmark::State& state) {
    BenchmarkDevice device;
    device.launch();
    UNNotificationPresentationOptions answer = UNNotificationPresentationOptionNone;
    const PresentationCompletionHandler completionHandler(
        [&answer](UNNotificationPresentationOptions options) { answer = options; });
    for (auto _ : state) {
        completionHandler(shownInFront);
        benchmark::DoNotOptimize(answer);
    }
}

void responseHost(benchmark::State& state) {
    BenchmarkDevice device;
    device.launch();
    const Delivery delivery;
    const auto delegate = device.notificationCenterDelegate();
    std::int64_t completions = 0;
    const ResponseCompletionHandler completionHandler([&completions] { ++completions; });
    PushEventBatches batches;
    for (auto _ : state) {
        delegate->userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(
            delivery.center, delivery.response, completionHandler);
        batches.afterCall(state);
    }
    benchmark::DoNotOptimize(completions);
}

void responseDirect(benchmark::State& state) {
    BenchmarkDevice device;
    device.launch();
    const Delivery delivery;
    std::int64_t completions = 0;
    const ResponseCompletionHandler completionHandler([&completions] { ++completions; });
    PushEventBatches batches;
    for (auto _ : state) {
        PushNotifications::didReceiveNotificationResponse(delivery.response);
        completionHandler();
        batches.afterCall(state);
    }
    benchmark::DoNotOptimize(completions);
}

}  // namespace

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
