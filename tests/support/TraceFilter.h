#pragma once

// The one way tests pick lines out of a trace, whether the device fixture
// captured it or a run of the executable printed it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The lines that start with one of the prefixes, in the order they came.
std::vector<std::string> linesStartingWith(std::span<const std::string> lines,
                                           const std::vector<std::string_view>& prefixes);
