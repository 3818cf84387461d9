#include "uikit/UIBackgroundFetchResult.h"

#include <array>
#include <cstddef>

namespace {

// In the order of the enumeration.
constexpr std::array<std::string_view, 3> names{"new-data", "no-data", "failed"};

}  // namespace

std::string_view nameOf(UIBackgroundFetchResult result) {
    return names.at(static_cast<std::size_t>(result));
}
