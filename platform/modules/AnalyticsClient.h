#pragma once

// The analytics client. Configuring it also puts its remote-messaging part in
// front of the application delegate, unless that part is turned off.

#include <cstddef>

class AnalyticsClient {
public:
    static void configure();
    [[nodiscard]] static std::size_t configurations();
    static void resetForTesting();
};
