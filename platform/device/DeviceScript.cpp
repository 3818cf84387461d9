#include "device/DeviceScript.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "modules/OrientationLock.h"

namespace {

constexpr std::string_view blanks = " \t\r";

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A '#' at the start of a line or after a blank starts a comment, unless it
// stands inside a JSON string.
std::string_view withoutComment(std::string_view line) {
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (escaped) {
            escaped = false;
        } else if (inString) {
            escaped = c == '\\';
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '#' && (i == 0 || blanks.find(line[i - 1]) != std::string_view::npos)) {
            return line.substr(0, i);
        }
    }
    return line;
}

std::pair<std::string_view, std::string_view> firstWord(std::string_view text) {
    text = trim(text);
    const auto end = text.find_first_of(blanks);
    if (end == std::string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, end), trim(text.substr(end))};
}

class Parser {
public:
    explicit Parser(const std::filesystem::path& file) : file_(file), folder_(file.parent_path()) {}

    DeviceScript parse(std::string_view text) {
        std::size_t start = 0;
        while (start <= text.size()) {
            const auto end = std::min(text.find('\n', start), text.size());
            ++line_;
            readLine(trim(withoutComment(text.substr(start, end - start))));
            start = end + 1;
        }
        return std::move(script_);
    }

private:
    [[noreturn]] void fail(const std::string& reason) const {
        throw DeviceScriptError(file_.string() + ":" + std::to_string(line_) + ": " + reason);
    }

    void readLine(std::string_view line) {
        if (line.empty()) {
            return;
        }
        const auto [verb, rest] = firstWord(line);
        if (isSetting(verb)) {
            if (launched_) {
                // Appended rather than prepended: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + std::string.
                fail(verb == "launch"
                         ? "the app is launched once, before its first event"
                         : std::string("'").append(verb).append("' is a setting and must come before launch"));
            }
            readSetting(verb, rest);
        } else {
            launched_ = true;
            script_.events.push_back({line_, readEvent(verb, rest)});
        }
    }

    static bool isSetting(std::string_view verb) {
        return verb == "screen" || verb == "package" || verb == "fault" || verb == "messaging" || verb == "launch";
    }

    void readSetting(std::string_view verb, std::string_view rest) {
        auto& settings = script_.settings;
        if (verb == "screen") {
            const auto [width, height] = firstWord(rest);
            settings.screen = {readLength(width), readLength(height)};
        } else if (verb == "package") {
            settings.package = readPath(rest, "package folder");
            std::error_code error;
            if (!std::filesystem::is_directory(*settings.package, error)) {
                fail("no package folder " + settings.package->string());
            }
        } else if (verb == "fault") {
            const auto fault = PlatformFaults::named(rest);
            if (!fault) {
                fail("unknown fault '" + std::string(rest) + "'");
            }
            settings.faults.push_back(*fault);
        } else if (verb == "messaging") {
            if (rest != "on" && rest != "off") {
                fail("messaging takes 'on' or 'off'");
            }
            settings.messaging = rest == "on";
        } else {
            launched_ = true;
            if (!rest.empty()) {
                script_.launchOptions = readObject(rest, "launch options");
            }
        }
    }

    DeviceEvent::Action readEvent(std::string_view verb, std::string_view rest) {
        using namespace device_event;
        if (verb == "lock") {
            const auto orientation = OrientationLock::orientationNamed(rest);
            if (!orientation) {
                fail("unknown orientation '" + std::string(rest) + "'");
            }
            return Lock{*orientation};
        }
        if (verb == "update") {
            auto file = readPath(rest, "bundle file");
            std::error_code error;
            if (!std::filesystem::is_regular_file(file, error)) {
                fail("no bundle file " + file.string());
            }
            return Update{std::move(file)};
        }
        if (verb == "token") {
            return Token{readHex(rest)};
        }
        if (verb == "token-error") {
            return readTokenError(rest);
        }
        if (verb == "remote") {
            return Remote{readObject(rest, "payload")};
        }
        if (verb == "finish") {
            const auto result = backgroundFetchResultNamed(rest);
            if (!result) {
                fail("unknown fetch result '" + std::string(rest) + "'; expected new-data, no-data or failed");
            }
            return Finish{*result};
        }
        if (verb == "present") {
            return Present{readNotification(rest)};
        }
        if (verb == "respond") {
            const auto [action, notification] = firstWord(rest);
            if (action.empty()) {
                fail("respond needs an action");
            }
            return Respond{std::string(action),
                           notification.empty() ? std::nullopt : std::optional(readNotification(notification))};
        }
        return readBareEvent(verb, rest);
    }

    DeviceEvent::Action readBareEvent(std::string_view verb, std::string_view rest) {
        using namespace device_event;
        const std::pair<std::string_view, DeviceEvent::Action> bare[] = {
            {"reload", Reload{}},
            {"unlock", Unlock{}},
            {"discard", Discard{}},
            {"inspect", Inspect{}},
            {"orientations", Orientations{}},
        };
        for (const auto& [name, action] : bare) {
            if (name == verb) {
                if (!rest.empty()) {
                    fail("'" + std::string(verb) + "' takes no argument");
                }
                return action;
            }
        }
        fail("unknown line '" + std::string(verb) + "'");
    }

    device_event::TokenError readTokenError(std::string_view rest) {
        const auto [domain, afterDomain] = firstWord(rest);
        const auto [code, text] = firstWord(afterDomain);
        if (domain.empty() || code.empty()) {
            fail("token-error needs a domain and a code");
        }
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
        if (error != std::errc() || end != code.data() + code.size()) {
            fail("bad error code '" + std::string(code) + "'");
        }
        return {std::string(domain), value, std::string(text)};
    }

    [[nodiscard]] CGFloat readLength(std::string_view text) const {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
            !(value > 0 && value <= 100000)) {
            fail("screen takes a width and a height in points, each above 0 and at most 100000");
        }
        return value;
    }

    [[nodiscard]] std::filesystem::path readPath(std::string_view text, const std::string& what) const {
        if (text.empty()) {
            fail("missing " + what);
        }
        return (folder_ / std::filesystem::path(text)).lexically_normal();
    }

    [[nodiscard]] std::vector<std::uint8_t> readHex(std::string_view text) const {
        if (text.empty() || text.size() % 2 != 0) {
            fail("a token is an even number of hex digits");
        }
        std::vector<std::uint8_t> bytes(text.size() / 2);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto* first = text.data() + 2 * i;
            const auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
            if (error != std::errc() || end != first + 2) {
                fail("a token is an even number of hex digits");
            }
        }
        return bytes;
    }

    [[nodiscard]] nlohmann::json readObject(std::string_view text, const std::string& what) const {
        auto value = nlohmann::json::parse(text, nullptr, false);
        if (value.is_discarded()) {
            fail("bad JSON in " + what);
        }
        if (!value.is_object()) {
            fail(what + " must be a JSON object");
        }
        return value;
    }

    [[nodiscard]] nlohmann::json readNotification(std::string_view text) const {
        auto notification = readObject(text, "notification");
        for (const auto* field : {"title", "body", "category"}) {
            if (notification.contains(field) && !notification[field].is_string()) {
                fail(std::string("notification ") + field + " must be a string");
            }
        }
        if (notification.contains("payload") && !notification["payload"].is_object()) {
            fail("notification payload must be a JSON object");
        }
        if (notification.contains("remote") && !notification["remote"].is_boolean()) {
            fail("notification remote must be true or false");
        }
        return notification;
    }

    std::filesystem::path file_;
    std::filesystem::path folder_;
    std::size_t line_ = 0;
    bool launched_ = false;
    DeviceScript script_;
};

}  // namespace

DeviceScript DeviceScript::load(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw DeviceScriptError(file.string() + ":0: cannot read the script");
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return parse(text.str(), file);
}

DeviceScript DeviceScript::parse(std::string_view text, const std::filesystem::path& file) {
    return Parser(file).parse(text);
}
