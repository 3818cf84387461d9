#pragma once

// The outcome of a background fetch, reported through a fetch completion handler.

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "foundation/Block.h"

enum class UIBackgroundFetchResult {
    newData,
    noData,
    failed,
};

// Each result's name, as the trace shows it and a device script writes it, in
// the order of the enumeration.
inline constexpr std::array<std::pair<std::string_view, UIBackgroundFetchResult>, 3> fetchResultNames{{
    {"new-data", UIBackgroundFetchResult::newData},
    {"no-data", UIBackgroundFetchResult::noData},
    {"failed", UIBackgroundFetchResult::failed},
}};

using FetchCompletionHandler = Block<UIBackgroundFetchResult>;

std::string_view nameOf(UIBackgroundFetchResult result);
