#pragma once

// The words of the device script, each said once: the reader takes its verbs
// and what each one is followed by from here, and an error lists the valid
// words from here. Fetch results keep their names beside their enumeration.

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "foundation/PlatformFault.h"
#include "modules/OrientationLock.h"

// Reads one script; defined beside the verb table.
class ScriptReader;

enum class VerbKind {
    setting,
    event,
};

// What follows a verb on its line.
enum class Argument {
    none,
    word,
    lengths,
    path,
    hex,
    tokenError,
    json,
    optionalJSON,
    actionAndJSON,
};

struct Verb {
    std::string_view name;
    VerbKind kind;
    Argument argument;
    void (ScriptReader::*read)(std::string_view argument);
};

// Settings first, then events.
extern const std::span<const Verb> deviceScriptVerbs;

template <class Value, std::size_t size>
using Words = std::array<std::pair<std::string_view, Value>, size>;

// In the order of the enumeration, so that each fault has its word.
inline constexpr Words<PlatformFault, platformFaultCount> faultWords{{
    {"bridge", PlatformFault::bridge},
    {"root-view", PlatformFault::rootView},
    {"window", PlatformFault::window},
    {"view-controller", PlatformFault::viewController},
    {"audio-session", PlatformFault::audioSession},
    {"notification-center", PlatformFault::notificationCenter},
    {"audio-refuses", PlatformFault::audioRefuses},
}};

inline constexpr auto orientationWords = std::to_array<std::pair<std::string_view, OrientationLock::Orientation>>({
    {"portrait", OrientationLock::Orientation::portrait},
    {"portrait-upside-down", OrientationLock::Orientation::portraitUpsideDown},
    {"landscape", OrientationLock::Orientation::landscape},
    {"landscape-left", OrientationLock::Orientation::landscapeLeft},
    {"landscape-right", OrientationLock::Orientation::landscapeRight},
    {"all-but-upside-down", OrientationLock::Orientation::allButUpsideDown},
});
