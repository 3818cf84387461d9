/*
 * Finds a fetch result's name by using the enumerator's value as an index into the name table,
 * which a compile-time check confirms is listed in enumeration order.
 */
#include "uikit/UIBackgroundFetchResult.h"

#include <algorithm>

namespace {

constexpr bool inEnumerationOrder() {
    std::size_t index = 0;
    return std::all_of(fetchResultNames.begin(), fetchResultNames.end(),
                       [&index](const auto& entry) { return static_cast<std::size_t>(entry.second) == index++; });
}
static_assert(inEnumerationOrder(), "nameOf finds a result's name by its value");

}  // namespace

std::string_view nameOf(UIBackgroundFetchResult result) {
    return fetchResultNames.at(static_cast<std::size_t>(result)).first;
}
