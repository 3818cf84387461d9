#pragma once

// The native bridge of the JavaScript UI runtime. It refers to its delegate
// without holding it, and asks it for the bundle location at each set-up:
// once inside its creation, on the creating thread, and again on the main
// queue after each reload request. Held by the root view that shows it.

#include <cstddef>
#include <memory>

#include "foundation/NSURL.h"
#include "foundation/ObjCClass.h"
#include "jsruntime/JSBridgeDelegate.h"

class NSDictionary;

class JSBridge final : public ObjCClass<JSBridge, NSObject> {
public:
    JSBridge(const std::shared_ptr<JSBridgeDelegate>& delegate, const std::shared_ptr<NSDictionary>& launchOptions)
        : delegate_(delegate), launchOptions_(launchOptions) {}

    // Yields none while the bridge fault is injected.
    static std::shared_ptr<JSBridge> initWithDelegateLaunchOptions(const std::shared_ptr<JSBridgeDelegate>& delegate,
                                                                   const std::shared_ptr<NSDictionary>& launchOptions);

    [[nodiscard]] std::shared_ptr<JSBridgeDelegate> delegate() const { return delegate_.lock(); }
    [[nodiscard]] const std::shared_ptr<NSDictionary>& launchOptions() const { return launchOptions_; }
    [[nodiscard]] const std::shared_ptr<NSURL>& bundleURL() const { return bundleURL_; }
    [[nodiscard]] std::size_t setUps() const { return setUps_; }

    void reload();

private:
    void setUp();

    std::weak_ptr<JSBridgeDelegate> delegate_;
    const std::shared_ptr<NSDictionary> launchOptions_;
    std::shared_ptr<NSURL> bundleURL_;
    std::size_t setUps_ = 0;
};
