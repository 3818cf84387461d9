#pragma once

// A JSON argument of a device script, read so that no value it holds is
// changed on the way: a key appears once in an object, an integer fits in 64
// bits, a number that is not zero does not become zero, and objects and arrays
// nest at most maxNesting levels deep, which also keeps every later walk of the
// value (copying, comparing, printing) shallow. What is not kept is the text's
// spelling: keys come out sorted, numbers in their shortest form, strings with
// their escapes resolved.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

class StrictJSON {
public:
    class Error : public std::runtime_error {
    public:
        // The reason is BEFORE, then ECHO, a piece of the text that the reason
        // names (it may be empty), then AFTER.
        Error(std::string before, std::string echo, std::string after, std::size_t column)
            : std::runtime_error(before + echo + after),
              before_(std::move(before)),
              echo_(std::move(echo)),
              after_(std::move(after)),
              column_(column) {}

        [[nodiscard]] const std::string& before() const { return before_; }
        [[nodiscard]] const std::string& echo() const { return echo_; }
        [[nodiscard]] const std::string& after() const { return after_; }

        // Where in the text the parser stopped, counting from 1; 0 for
        // well-formed JSON that breaks one of the rules above.
        [[nodiscard]] std::size_t column() const { return column_; }

    private:
        std::string before_;
        std::string echo_;
        std::string after_;
        std::size_t column_;
    };

    static constexpr std::size_t maxNesting = 256;

    // The value the text holds; throws Error when it is not JSON or breaks a rule.
    static nlohmann::json parse(std::string_view text);
};
