#pragma once

// JSON as the device prints it: one line of printable ASCII, every other
// character as \uXXXX (DEL and the controls included), bytes that are not
// UTF-8 replaced rather than thrown on.

#include <string>

#include <nlohmann/json_fwd.hpp>

std::string describeJSON(const nlohmann::json& value);
