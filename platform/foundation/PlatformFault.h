#pragma once

// A test seam: the platform calls that the launch uses can be made to yield
// none, and the audio session can be made to refuse its category.

#include <cstddef>

enum class PlatformFault {
    bridge,
    rootView,
    window,
    viewController,
    audioSession,
    notificationCenter,
    audioRefuses,
};

// How many faults there are: the last one above counts them.
inline constexpr std::size_t platformFaultCount = static_cast<std::size_t>(PlatformFault::audioRefuses) + 1;

class PlatformFaults {
public:
    static bool active(PlatformFault fault);
    static void inject(PlatformFault fault);
    static void reset();
};
