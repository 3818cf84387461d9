#include "modules/OrientationLock.h"

#include <array>
#include <atomic>
#include <string>

#include "foundation/Trace.h"
#include "uikit/MainQueue.h"
#include "uikit/UIViewController.h"

namespace {

constinit std::atomic<UIInterfaceOrientationMask> mask{UIInterfaceOrientationMaskAll};

// In the order of OrientationLock::Orientation.
constexpr std::array<UIInterfaceOrientationMask, 6> masks{
    UIInterfaceOrientationMaskPortrait,       UIInterfaceOrientationMaskPortraitUpsideDown,
    UIInterfaceOrientationMaskLandscape,      UIInterfaceOrientationMaskLandscapeLeft,
    UIInterfaceOrientationMaskLandscapeRight, UIInterfaceOrientationMaskAllButUpsideDown,
};

void applyOnMainQueue(UIInterfaceOrientationMask newMask) {
    MainQueue::post([newMask] {
        mask.store(newMask, std::memory_order_relaxed);
        Trace::line("orientation", "mask " + std::to_string(newMask));
        UIViewController::attemptRotationToDeviceOrientation();
    });
}

}  // namespace

UIInterfaceOrientationMask OrientationLock::currentMask() {
    return mask.load(std::memory_order_relaxed);
}

void OrientationLock::lock(Orientation orientation) {
    applyOnMainQueue(maskOf(orientation));
}

void OrientationLock::unlock() {
    applyOnMainQueue(UIInterfaceOrientationMaskAll);
}

UIInterfaceOrientationMask OrientationLock::maskOf(Orientation orientation) {
    return masks.at(static_cast<std::size_t>(orientation));
}

void OrientationLock::resetForTesting() {
    mask.store(UIInterfaceOrientationMaskAll, std::memory_order_relaxed);
}
