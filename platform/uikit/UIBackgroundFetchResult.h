#pragma once

// The outcome of a background fetch, reported through a fetch completion handler.

#include <string_view>

#include "foundation/Block.h"

enum class UIBackgroundFetchResult {
    newData,
    noData,
    failed,
};

using FetchCompletionHandler = Block<UIBackgroundFetchResult>;

std::string_view nameOf(UIBackgroundFetchResult result);
