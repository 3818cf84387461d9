/*
 * Creates the bridge and runs its first set-up at once. Each reload schedules another set-up on
 * the main queue. A set-up asks the delegate for the bundle location and records it, tracing each
 * step.
 */
#include "jsruntime/JSBridge.h"

#include <string>

#include "foundation/DescribeJSON.h"
#include "foundation/Escaped.h"
#include "foundation/MessageToNone.h"
#include "foundation/NSDictionary.h"
#include "foundation/PlatformFault.h"
#include "foundation/Trace.h"
#include "uikit/MainQueue.h"

std::shared_ptr<JSBridge> JSBridge::initWithDelegateLaunchOptions(const std::shared_ptr<JSBridgeDelegate>& delegate,
                                                                  const std::shared_ptr<NSDictionary>& launchOptions) {
    // The fault is checked before any creation trace, so a faulted launch traces only "bridge
    // none".
    if (PlatformFaults::active(PlatformFault::bridge)) {
        Trace::line("jsruntime", "bridge none (fault)");
        return nullptr;
    }
    Trace::line("jsruntime",
                "bridge created launchOptions=" + (launchOptions ? describeJSON(launchOptions->contents()) : "none"));
    auto bridge = std::make_shared<JSBridge>(delegate, launchOptions);
    // setUp needs self(), which relies on shared_from_this, so it can run only once make_shared
    // owns the bridge, not inside the constructor.
    bridge->setUp();
    return bridge;
}

void JSBridge::reload() {
    Trace::line("jsruntime", "reload requested");
    // The task holds only a weak reference. If the bridge is released before the queue runs, lock
    // yields none and msgSend skips setUp.
    MainQueue::post([bridge = std::weak_ptr<JSBridge>(self())] { msgSend(bridge.lock(), &JSBridge::setUp); });
}

void JSBridge::setUp() {
    // Counted even when no bundle is found.
    ++setUps_;
    // A delegate that is already gone yields none through msgSend, which is traced as no bundle to
    // load.
    bundleURL_ = msgSend(delegate_.lock(), &JSBridgeDelegate::bundleURLForBridge, self());
    Trace::line("jsruntime", "bundle location " + (bundleURL_ ? escaped(bundleURL_->absoluteString()) : "none"));
    if (!bundleURL_) {
        Trace::line("jsruntime", "error: no bundle to load");
    }
}
