#include "foundation/PlatformFault.h"

#include <bitset>
#include <cstddef>

namespace {

constexpr std::size_t faultCount = static_cast<std::size_t>(PlatformFault::audioRefuses) + 1;

std::bitset<faultCount>& activeFaults() {
    static std::bitset<faultCount> faults;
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
