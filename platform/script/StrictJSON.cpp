#include "script/StrictJSON.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Checks the text as the parser reads it, before any value is built. The
// parser does not recurse, so no input reaches deep into the stack here.
class Checker {
public:
    using json = nlohmann::json;

    static bool null() { return true; }
    static bool boolean(bool /*value*/) { return true; }
    static bool number_integer(json::number_integer_t /*value*/) { return true; }
    static bool number_unsigned(json::number_unsigned_t /*value*/) { return true; }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        // Without a fraction or an exponent it is an integer too large to keep.
        if (text.find_first_of(".eE") == std::string::npos) {
            return reject("the integer ", text, " does not fit in 64 bits");
        }
        if (value == 0 && text.substr(0, text.find_first_of("eE")).find_first_of("123456789") != std::string::npos) {
            return reject("the number ", text, " is too small to keep: it would become 0");
        }
        return true;
    }
    static bool string(json::string_t& /*value*/) { return true; }
    static bool binary(json::binary_t& /*value*/) { return true; }
    bool start_object(std::size_t /*elements*/) { return enter(); }
    bool key(json::string_t& name) {
        if (!keys_.back().insert(name).second) {
            return reject("duplicate key '", name, "'");
        }
        return true;
    }
    bool end_object() { return leave(); }
    bool start_array(std::size_t /*elements*/) { return enter(); }
    bool end_array() { return leave(); }
    bool parse_error(std::size_t position, const std::string& lastToken, const json::exception& error) {
        column_ = position;
        const auto reason = reasonOf(error);
        // The token the parser last read is the script's text, quoted in the reason.
        const auto quoted = "'" + lastToken + "'";
        const auto token = lastToken.empty() ? std::string::npos : reason.rfind(quoted);
        if (token == std::string::npos) {
            return reject(reason);
        }
        return reject(reason.substr(0, token + 1), lastToken, reason.substr(token + quoted.size() - 1));
    }

    [[nodiscard]] StrictJSON::Error error() const { return {before_, echo_, after_, column_}; }

private:
    bool enter() {
        if (keys_.size() == StrictJSON::maxNesting) {
            return reject("nested deeper than " + std::to_string(StrictJSON::maxNesting) + " levels");
        }
        keys_.emplace_back();
        return true;
    }

    bool leave() {
        keys_.pop_back();
        return true;
    }

    bool reject(std::string before, std::string echo = {}, std::string after = {}) {
        before_ = std::move(before);
        echo_ = std::move(echo);
        after_ = std::move(after);
        return false;
    }

    // "[json.exception.parse_error.101] parse error at line 1, column 8:
    // REASON" without the kind and the place, which the reader gives itself.
    static std::string reasonOf(const json::exception& error) {
        std::string_view text = error.what();
        if (const auto kind = text.find("] "); kind != std::string_view::npos) {
            text.remove_prefix(kind + 2);
        }
        if (const auto place = text.find(": "); text.starts_with("parse error") && place != std::string_view::npos) {
            text.remove_prefix(place + 2);
        }
        return std::string(text);
    }

    // The keys seen so far in each object or array that is open, innermost
    // last; an array's set stays empty.
    std::vector<std::set<std::string>> keys_;
    std::string before_;
    std::string echo_;
    std::string after_;
    std::size_t column_ = 0;
};

}  // namespace

nlohmann::json StrictJSON::parse(std::string_view text) {
    Checker checker;
    if (!nlohmann::json::sax_parse(text, &checker)) {
        throw checker.error();
    }
    return nlohmann::json::parse(text);
}
