#pragma once

// The device's trace: one line an event, "component: what happened". Every
// line comes from a stand-in. It goes to standard output unless a sink is set;
// a sink sees each line at the moment it happens, so a test can look at the
// platform's state right then.

#include <functional>
#include <string_view>

class Trace {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void line(std::string_view component, std::string_view text);
    static void setSink(Sink sink);
};
