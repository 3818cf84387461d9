#pragma once

// How a notification that arrives while the application is in front is shown.

#include <cstdint>

#include "foundation/Block.h"

using UNNotificationPresentationOptions = std::uint64_t;

inline constexpr UNNotificationPresentationOptions UNNotificationPresentationOptionNone = 0;
inline constexpr UNNotificationPresentationOptions UNNotificationPresentationOptionBadge = 1;
inline constexpr UNNotificationPresentationOptions UNNotificationPresentationOptionSound = 2;
inline constexpr UNNotificationPresentationOptions UNNotificationPresentationOptionAlert = 4;

using PresentationCompletionHandler = Block<UNNotificationPresentationOptions>;
using ResponseCompletionHandler = Block<>;
