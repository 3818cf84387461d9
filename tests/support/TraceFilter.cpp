/*
 * Keeps each line that starts with any of the prefixes, once and in its original order. An empty
 * prefix list keeps nothing, and an empty prefix keeps every line.
 */
#include "support/TraceFilter.h"

#include <algorithm>
#include <iterator>

std::vector<std::string> linesStartingWith(std::span<const std::string> lines,
                                           const std::vector<std::string_view>& prefixes) {
    std::vector<std::string> picked;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(picked), [&](const std::string& line) {
        return std::any_of(prefixes.begin(), prefixes.end(),
                           [&](std::string_view prefix) { return line.starts_with(prefix); });
    });
    return picked;
}
