#pragma once

// JSON as the trace shows it: one line, with bytes that are not UTF-8 replaced
// rather than thrown on.

#include <string>

#include <nlohmann/json.hpp>

inline std::string describeJSON(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
