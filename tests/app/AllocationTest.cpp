// Every host callback and query allocates exactly as often as the direct call
// of what it hands on: the host itself allocates nothing and copies nothing.
// A counting allocator counts the allocations of the test's own thread while
// it is armed.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/NSDictionary.h"
#include "foundation/Trace.h"
#include "jsruntime/JSRootView.h"
#include "modules/BundleUpdater.h"
#include "modules/OrientationLock.h"
#include "modules/PushNotifications.h"
#include "support/DeviceFixture.h"
#include "usernotifications/UNUserNotificationCenter.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELMORA_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELMORA_SANITIZER_ALLOCATOR 1
#endif
#endif

namespace {

thread_local bool armed = false;
thread_local std::size_t allocations = 0;

void countAllocation() {
    if (armed) {
        ++allocations;
    }
}

}  // namespace

#ifdef VELMORA_SANITIZER_ALLOCATOR

// The sanitizers bring their own operator new, which checks that every block
// is freed the way it was allocated; replacing it would switch that check off
// for every test in this binary. Under them the count comes from their
// allocator's hooks instead, which see every allocation. GCC ships no header
// for the hooks, so the declaration is here.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                         void (*freeHook)(const volatile void*));

namespace {

void installCounter() {
    static const int installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, std::size_t) { countAllocation(); }, [](const volatile void*) {});
    ASSERT_NE(installed, 0) << "the sanitizer took no allocation hook";
}

}  // namespace

#else

namespace {

void installCounter() {}

void* allocate(std::size_t size, std::size_t alignment) {
    countAllocation();
    void* block = nullptr;
    if (::posix_memalign(&block, alignment, size == 0 ? 1 : size) != 0) {
        throw std::bad_alloc();
    }
    return block;
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}

#endif

namespace {

template <class Call>
std::size_t allocationsDuring(const Call& call) {
    installCounter();
    allocations = 0;
    armed = true;
    call();
    armed = false;
    return allocations;
}

// What the operating system hands the host, made before counting starts.
struct Arguments {
    std::shared_ptr<UIApplication> application;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<JSBridge> bridge;
    std::shared_ptr<UNUserNotificationCenter> center = UNUserNotificationCenter::currentNotificationCenter();
    std::shared_ptr<NSData> deviceToken = NSData::dataWithBytes(std::vector<std::uint8_t>(32, 0x5C));
    std::shared_ptr<NSError> error =
        NSError::errorWithDomain("NSCocoaErrorDomain", 3010, "no push service in this place");
    std::shared_ptr<NSDictionary> userInfo =
        NSDictionary::dictionaryWithJSON({{"aps", {{"alert", "New episode"}}}, {"episode", 42}});
    FetchCompletionHandler fetchCompletionHandler{[](UIBackgroundFetchResult) {}};
    std::shared_ptr<UNNotification> notification = std::make_shared<UNNotification>(UNNotificationContent{userInfo});
    std::shared_ptr<UNNotificationResponse> response = std::make_shared<UNNotificationResponse>("open", notification);
    PresentationCompletionHandler presentationHandler{[](UNNotificationPresentationOptions) {}};
    ResponseCompletionHandler responseHandler{[] {}};
};

struct AllocationCase {
    const char* name;
    void (*host)(AppDelegate& host, const Arguments& arguments);
    void (*direct)(const Arguments& arguments);
};

constexpr AllocationCase cases[] = {
    {"bundle location",
     [](AppDelegate& host, const Arguments& a) { static_cast<void>(host.bundleURLForBridge(a.bridge)); },
     [](const Arguments&) { static_cast<void>(BundleUpdater::bundleURL()); }},
    {"allowed orientations",
     [](AppDelegate& host, const Arguments& a) {
         static_cast<void>(host.applicationSupportedInterfaceOrientationsForWindow(a.application, a.window));
     },
     [](const Arguments&) { static_cast<void>(OrientationLock::currentMask()); }},
    {"device token",
     [](AppDelegate& host, const Arguments& a) {
         host.applicationDidRegisterForRemoteNotificationsWithDeviceToken(a.application, a.deviceToken);
     },
     [](const Arguments& a) { PushNotifications::didRegisterForRemoteNotificationsWithDeviceToken(a.deviceToken); }},
    {"registration error",
     [](AppDelegate& host, const Arguments& a) {
         host.applicationDidFailToRegisterForRemoteNotificationsWithError(a.application, a.error);
     },
     [](const Arguments& a) { PushNotifications::didFailToRegisterForRemoteNotificationsWithError(a.error); }},
    {"remote notification",
     [](AppDelegate& host, const Arguments& a) {
         host.applicationDidReceiveRemoteNotificationFetchCompletionHandler(a.application, a.userInfo,
                                                                            a.fetchCompletionHandler);
     },
     [](const Arguments& a) {
         PushNotifications::didReceiveRemoteNotificationFetchCompletionHandler(a.userInfo, a.fetchCompletionHandler);
     }},
    {"presentation answer",
     [](AppDelegate& host, const Arguments& a) {
         host.userNotificationCenterWillPresentNotificationWithCompletionHandler(a.center, a.notification,
                                                                                 a.presentationHandler);
     },
     [](const Arguments& a) {
         a.presentationHandler(UNNotificationPresentationOptionBadge | UNNotificationPresentationOptionSound |
                               UNNotificationPresentationOptionAlert);
     }},
    {"response hand-over",
     [](AppDelegate& host, const Arguments& a) {
         host.userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(a.center, a.response,
                                                                                        a.responseHandler);
     },
     [](const Arguments& a) {
         PushNotifications::didReceiveNotificationResponse(a.response);
         a.responseHandler();
     }},
};

using AllocationTest = DeviceFixture;

TEST_F(AllocationTest, CounterSeesAnAllocationOfThisThread) {
    std::unique_ptr<std::vector<int>> kept;
    EXPECT_EQ(allocationsDuring([&] { kept = std::make_unique<std::vector<int>>(); }), 1U);
    EXPECT_EQ(allocationsDuring([] {}), 0U);
}

TEST_F(AllocationTest, HostAllocatesExactlyAsOftenAsTheDirectCall) {
    ASSERT_TRUE(launch());
    // The captured trace grows by doubling, which would put the fixture's own
    // allocations into one count and not the other.
    Trace::setSink([](std::string_view) {});
    Arguments arguments;
    arguments.application = UIApplication::sharedApplication();
    arguments.window = appDelegate()->window();
    arguments.bridge = std::dynamic_pointer_cast<JSRootView>(arguments.window->rootViewController()->view())->bridge();
    AppDelegate& host = *appDelegate();

    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The direct call alone runs first, so that what a module allocates on
        // its first use (such as room for its first event) is not counted on
        // either side; whatever the host allocates on first use still is.
        testCase.direct(arguments);
        PushNotifications::resetForTesting();
        const auto hostAllocations = allocationsDuring([&] { testCase.host(host, arguments); });
        PushNotifications::resetForTesting();
        const auto directAllocations = allocationsDuring([&] { testCase.direct(arguments); });
        PushNotifications::resetForTesting();
        EXPECT_EQ(hostAllocations, directAllocations);
    }
}

}  // namespace
