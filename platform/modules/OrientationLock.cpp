#include "modules/OrientationLock.h"

#include <array>
#include <atomic>
#include <string>
#include <tuple>

#include "foundation/Trace.h"
#include "uikit/MainQueue.h"
#include "uikit/UIViewController.h"

namespace {

constinit std::atomic<UIInterfaceOrientationMask> mask{UIInterfaceOrientationMaskAll};

using Entry = std::tuple<OrientationLock::Orientation, std::string_view, UIInterfaceOrientationMask>;
constexpr std::array<Entry, 6> orientations{{
    {OrientationLock::Orientation::portrait, "portrait", UIInterfaceOrientationMaskPortrait},
    {OrientationLock::Orientation::portraitUpsideDown, "portrait-upside-down",
     UIInterfaceOrientationMaskPortraitUpsideDown},
    {OrientationLock::Orientation::landscape, "landscape", UIInterfaceOrientationMaskLandscape},
    {OrientationLock::Orientation::landscapeLeft, "landscape-left", UIInterfaceOrientationMaskLandscapeLeft},
    {OrientationLock::Orientation::landscapeRight, "landscape-right", UIInterfaceOrientationMaskLandscapeRight},
    {OrientationLock::Orientation::allButUpsideDown, "all-but-upside-down", UIInterfaceOrientationMaskAllButUpsideDown},
}};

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
    return std::get<2>(orientations.at(static_cast<std::size_t>(orientation)));
}

std::optional<OrientationLock::Orientation> OrientationLock::orientationNamed(std::string_view name) {
    for (const auto& [orientation, orientationName, orientationMask] : orientations) {
        if (orientationName == name) {
            return orientation;
        }
    }
    return std::nullopt;
}

void OrientationLock::resetForTesting() {
    mask.store(UIInterfaceOrientationMaskAll, std::memory_order_relaxed);
}
