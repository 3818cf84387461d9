#include "foundation/DescribeJSON.h"

#include <nlohmann/json.hpp>

std::string describeJSON(const nlohmann::json& value) {
    // Indent -1 gives one line, ensure_ascii escapes all non-ASCII, and replace substitutes
    // invalid UTF-8 instead of throwing.
    return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}
