/*
 * Injected faults live in one process-wide bitset indexed by each fault's enum value: inject sets
 * a bit, active tests it, and reset clears them all.
 */
#include "foundation/PlatformFault.h"

#include <bitset>

namespace {

std::bitset<platformFaultCount>& activeFaults() {
    static std::bitset<platformFaultCount> faults;
    return faults;
}

}  // namespace

bool PlatformFaults::active(PlatformFault fault) {
    // bitset::test throws std::out_of_range for an index at or past platformFaultCount.
    return activeFaults().test(static_cast<std::size_t>(fault));
}

void PlatformFaults::inject(PlatformFault fault) {
    activeFaults().set(static_cast<std::size_t>(fault));
}

void PlatformFaults::reset() {
    activeFaults().reset();
}
