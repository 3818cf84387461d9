#include "foundation/PlatformFault.h"

#include <array>
#include <bitset>
#include <utility>

namespace {

constexpr std::array<std::pair<PlatformFault, std::string_view>, 7> names{{
    {PlatformFault::bridge, "bridge"},
    {PlatformFault::rootView, "root-view"},
    {PlatformFault::window, "window"},
    {PlatformFault::viewController, "view-controller"},
    {PlatformFault::audioSession, "audio-session"},
    {PlatformFault::notificationCenter, "notification-center"},
    {PlatformFault::audioRefuses, "audio-refuses"},
}};

std::bitset<names.size()>& activeFaults() {
    static std::bitset<names.size()> faults;
    return faults;
}

}  // namespace

bool PlatformFaults::active(PlatformFault fault) {
    return activeFaults().test(static_cast<std::size_t>(fault));
}

void PlatformFaults::inject(PlatformFault fault) {
    activeFaults().set(static_cast<std::size_t>(fault));
}

void PlatformFaults::reset() {
    activeFaults().reset();
}

std::optional<PlatformFault> PlatformFaults::named(std::string_view name) {
    for (const auto& [fault, faultName] : names) {
        if (faultName == name) {
            return fault;
        }
    }
    return std::nullopt;
}
