#pragma once

// The orientation-lock module: one process-wide mask of allowed interface
// orientations that the JavaScript application sets. Lock and unlock do
// their work on the main queue; the mask can be read whole from any thread.

#include "uikit/UIInterfaceOrientationMask.h"

class OrientationLock {
public:
    enum class Orientation {
        portrait,
        portraitUpsideDown,
        landscape,
        landscapeLeft,
        landscapeRight,
        allButUpsideDown,
    };

    static UIInterfaceOrientationMask currentMask();
    static void lock(Orientation orientation);
    static void unlock();

    static UIInterfaceOrientationMask maskOf(Orientation orientation);

    static void resetForTesting();
};
