/*
 * Each line is built as component, ": " and text, then handed to the installed sink or, with none
 * installed, written to standard output.
 */
#include "foundation/Trace.h"

#include <iostream>
#include <string>

namespace {

Trace::Sink& sink() {
    static Trace::Sink current;
    return current;
}

}  // namespace

void Trace::line(std::string_view component, std::string_view text) {
    std::string line;
    line.reserve(component.size() + 2 + text.size());
    line.append(component).append(": ").append(text);
    if (sink()) {
        sink()(line);
    } else {
        std::cout << line << '\n';
    }
}

// Installing an empty function sends lines to standard output again.
void Trace::setSink(Sink sink) {
    ::sink() = std::move(sink);
}
