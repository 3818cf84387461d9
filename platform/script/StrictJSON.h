#pragma once

// A JSON argument of a device script, read so that it is handed on exactly as
// written: a key appears once in an object, an integer fits in 64 bits, and
// objects and arrays nest at most maxNesting levels deep, which also keeps
// every later walk of the value (copying, comparing, printing) shallow.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

class StrictJSON {
public:
    class Error : public std::runtime_error {
    public:
        Error(const std::string& reason, std::size_t column) : std::runtime_error(reason), column_(column) {}

        // Where in the text the parser stopped, counting from 1; 0 for
        // well-formed JSON that breaks one of the rules above.
        [[nodiscard]] std::size_t column() const { return column_; }

    private:
        std::size_t column_;
    };

    static constexpr std::size_t maxNesting = 256;

    // The value the text holds; throws Error when it is not JSON or breaks a rule.
    static nlohmann::json parse(std::string_view text);
};
