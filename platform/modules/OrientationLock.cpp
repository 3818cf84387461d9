/*
 * Keeps one process-wide mask of allowed interface orientations. lock and unlock turn a request
 * into a mask and post it to the main queue, where it is stored, traced and followed by a rotation
 * attempt. currentMask reads the mask atomically from any thread. The masks table gives each
 * Orientation its mask by position, and a compile-time check ties that order to the enumeration.
 */
#include "modules/OrientationLock.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <string>
#include <utility>

#include "foundation/Trace.h"
#include "uikit/MainQueue.h"
#include "uikit/UIViewController.h"

namespace {

// Starts by allowing every orientation and is only ever read or written whole, so relaxed ordering
// is enough.
constinit std::atomic<UIInterfaceOrientationMask> mask{UIInterfaceOrientationMaskAll};

using Orientation = OrientationLock::Orientation;

constexpr std::array<std::pair<Orientation, UIInterfaceOrientationMask>, 6> masks{{
    {Orientation::portrait, UIInterfaceOrientationMaskPortrait},
    {Orientation::portraitUpsideDown, UIInterfaceOrientationMaskPortraitUpsideDown},
    {Orientation::landscape, UIInterfaceOrientationMaskLandscape},
    {Orientation::landscapeLeft, UIInterfaceOrientationMaskLandscapeLeft},
    {Orientation::landscapeRight, UIInterfaceOrientationMaskLandscapeRight},
    {Orientation::allButUpsideDown, UIInterfaceOrientationMaskAllButUpsideDown},
}};

// True only when each entry's enumeration value equals its position; for example, landscape (2)
// must be the third entry.
constexpr bool inEnumerationOrder() {
    std::size_t index = 0;
    return std::all_of(masks.begin(), masks.end(),
                       [&index](const auto& entry) { return static_cast<std::size_t>(entry.first) == index++; });
}
static_assert(inEnumerationOrder(), "maskOf finds an orientation's mask by its value");

void applyOnMainQueue(UIInterfaceOrientationMask newMask) {
    MainQueue::post([newMask] {
        // Stored inside the posted block, so currentMask still returns the old mask right after
        // lock until the main queue runs it.
        mask.store(newMask, std::memory_order_relaxed);
        Trace::line("orientation", "mask " + std::to_string(newMask));
        // Comes after the store, so the rotation attempt runs with the new mask already in place.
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
    // at throws std::out_of_range for any value outside the six entries, such as an integer cast
    // to Orientation.
    return masks.at(static_cast<std::size_t>(orientation)).second;
}

void OrientationLock::resetForTesting() {
    // Stores at once rather than through the main queue, so a block that was already posted can
    // still overwrite it later.
    mask.store(UIInterfaceOrientationMaskAll, std::memory_order_relaxed);
}
