#pragma once

// A case of a parameterised test that carries its own name: gtest prints the
// case by that name, and `caseName` names the test after it ("Locks/...
// /Portrait" rather than "/0"). Derive a case from it: `struct LockCase :
// NamedCase { ... };`, written `LockCase{{"Portrait"}, ...}`.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct NamedCase {
    const char* name;

    friend std::ostream& operator<<(std::ostream& out, const NamedCase& namedCase) { return out << namedCase.name; }
};

// The name generator for INSTANTIATE_TEST_SUITE_P.
inline constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };

// The name generator for a case that is the remote-messaging part on or off.
inline std::string messagingOnOrOff(const ::testing::TestParamInfo<bool>& messaging) {
    return messaging.param ? "On" : "Off";
}
