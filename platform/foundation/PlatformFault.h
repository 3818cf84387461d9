#pragma once

// A test seam: the platform calls that the launch uses can be made to yield
// none, and the audio session can be made to refuse its category.

enum class PlatformFault {
    bridge,
    rootView,
    window,
    viewController,
    audioSession,
    notificationCenter,
    audioRefuses,
};

class PlatformFaults {
public:
    static bool active(PlatformFault fault);
    static void inject(PlatformFault fault);
    static void reset();
};
