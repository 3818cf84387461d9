/*
 * Turns a device script file into a DeviceScript: readScript pulls the bytes in under a size
 * limit, and Parser walks them one line at a time. Each line's first word picks either a setting
 * or an event. Settings fill script_.settings and must all come before the first event; events are
 * appended to script_.events in file order. Every problem throws DeviceScriptError, which names
 * the file and, once parsing has begun, the 1-based line. Word tables map the script's spellings
 * to platform values, and JSON arguments go through StrictJSON and must be objects.
 */
#include "device/DeviceScript.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "device/StrictJSON.h"
#include "foundation/Escaped.h"

namespace {

// Only space and tab count as blanks; a line holding any other control byte is refused before it
// is split.
constexpr std::string_view blanks = " \t";
// A file may begin with a byte order mark, which parse skips before counting lines.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t echoLimit = 120;

// The script's words for the values the platform layers keep.
template <class Value, std::size_t size>
using Words = std::array<std::pair<std::string_view, Value>, size>;

// Lookups compare the whole word exactly and case-sensitively, so 'Window' matches nothing.
constexpr Words<PlatformFault, 7> faults{{
    {"bridge", PlatformFault::bridge},
    {"root-view", PlatformFault::rootView},
    {"window", PlatformFault::window},
    {"view-controller", PlatformFault::viewController},
    {"audio-session", PlatformFault::audioSession},
    {"notification-center", PlatformFault::notificationCenter},
    {"audio-refuses", PlatformFault::audioRefuses},
}};

constexpr Words<OrientationLock::Orientation, 6> orientations{{
    {"portrait", OrientationLock::Orientation::portrait},
    {"portrait-upside-down", OrientationLock::Orientation::portraitUpsideDown},
    {"landscape", OrientationLock::Orientation::landscape},
    {"landscape-left", OrientationLock::Orientation::landscapeLeft},
    {"landscape-right", OrientationLock::Orientation::landscapeRight},
    {"all-but-upside-down", OrientationLock::Orientation::allButUpsideDown},
}};

constexpr Words<UIBackgroundFetchResult, 3> fetchResults{{
    {"new-data", UIBackgroundFetchResult::newData},
    {"no-data", UIBackgroundFetchResult::noData},
    {"failed", UIBackgroundFetchResult::failed},
}};

// A linear search for an exact match. It gives none when the word is absent, and each caller turns
// that into its own error.
template <class Value, std::size_t size>
std::optional<Value> named(const Words<Value, size>& words, std::string_view word) {
    for (const auto& [name, value] : words) {
        if (name == word) {
            return value;
        }
    }
    return std::nullopt;
}

// An echo of the script in an error message: escaped and cut to a readable length.
std::string shown(std::string_view text) {
    // Example: a 300-byte text gives its first 120 bytes escaped, then '... [cut: 300 bytes in
    // all]'.
    if (text.size() <= echoLimit) {
        return escaped(text);
    }
    return escaped(text.substr(0, echoLimit)) + "... [cut: " + std::to_string(text.size()) + " bytes in all]";
}

std::string_view trim(std::string_view text) {
    // Strips spaces and tabs from both ends: '  x y ' gives 'x y'. An empty or all-blank text
    // gives an empty view.
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The first word, which ends at a blank or where a comment starts, and what follows it.
std::pair<std::string_view, std::string_view> firstWord(std::string_view text) {
    // The min turns npos for an all-blank text into the whole size, so the text empties instead of
    // passing npos to remove_prefix.
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    // The word also stops at '#', so '#note' yields an empty word and 'lock#x' yields 'lock'; the
    // remainder keeps the '#'.
    const auto end = std::min(text.find_first_of(" \t#"), text.size());
    return {text.substr(0, end), text.substr(end)};
}

// A '#' starts a comment, except inside a string of a JSON argument; quotes
// count nowhere else. The action before respond's JSON is a plain word, so it
// holds no quote to count.
std::string_view withoutComment(std::string_view text, bool holdsJSON) {
    // For the argument {"a":"b\"#"} # note, the escaped quote leaves the string open, so only the
    // second '#' starts the comment. When holdsJSON is false, every '#' starts one.
    bool inString = false;
    bool afterBackslash = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A quote closes the string only when no unpaired backslash precedes it; a pair of
            // backslashes leaves afterBackslash false again.
            inString = afterBackslash || c != '"';
            afterBackslash = !afterBackslash && c == '\\';
        } else if (c == '#') {
            return text.substr(0, i);
        } else {
            inString = holdsJSON && c == '"';
        }
    }
    return text;
}

// True for bytes below 0x20 and for 0x7F; bytes of 0x80 and up, as in UTF-8 text, pass.
bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool isControlButTab(char c) {
    return c != '\t' && isControl(c);
}

// Accepts ASCII letters, digits, '.', '_' and '-' only. An empty word passes here, so readRespond
// checks for emptiness first.
bool isPlainWord(std::string_view word) {
    return std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

// Holds the state of one parse: the line number and current line for messages, whether launch has
// been passed, and the script being built. parse moves script_ out, so a Parser serves one call.
class Parser {
public:
    explicit Parser(const std::filesystem::path& file) : where_(escaped(file.string())), folder_(file.parent_path()) {}

    DeviceScript parse(std::string_view text) {
        if (text.starts_with(byteOrderMark)) {
            text.remove_prefix(byteOrderMark.size());
        }
        std::size_t start = 0;
        // The <= reads one last, empty line after a final newline, and one empty line for empty
        // text; both are skipped as blank. Example: 'a\nb\n' reads 'a', 'b' and ''.
        while (start <= text.size()) {
            const auto end = std::min(text.find('\n', start), text.size());
            // Counted before the line is read, so the first line is 1 in messages.
            ++lineNumber_;
            readLine(text.substr(start, end - start));
            start = end + 1;
        }
        return std::move(script_);
    }

private:
    [[noreturn]] void fail(const std::string& reason) const {
        throw DeviceScriptError(where_ + ":" + std::to_string(lineNumber_) + ": " + reason);
    }

    void readLine(std::string_view line) {
        // A carriage return before the newline is dropped, so CRLF files read the same as LF
        // files.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // Kept so that readObject can turn a JSON error's column into a column of the whole line;
        // rest and its parts are views into it.
        line_ = line;
        // The column is 1-based: a stray byte right after 'lock' is reported at column 5.
        if (const auto* const control = std::find_if(line.begin(), line.end(), isControlButTab);
            control != line.end()) {
            fail("control byte " + escaped({&*control, 1}) + " at column " +
                 std::to_string(control - line.begin() + 1) + "; a line holds no control bytes but tabs");
        }
        const auto [verb, afterVerb] = firstWord(line);
        // The comment is cut only after the verb is found. It is JSON-aware only for verbs whose
        // argument is JSON, so a '#' inside a JSON string survives.
        const auto rest = trim(withoutComment(afterVerb, takesJSON(verb)));
        // A blank or comment-only line yields an empty verb and adds nothing.
        if (verb.empty()) {
            return;
        }
        // Any setting after launched_ is set fails, a second launch included. An event with no
        // launch line before it launches without options.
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
            script_.events.push_back({readEvent(verb, rest)});
        }
    }

    static bool takesJSON(std::string_view verb) {
        return verb == "launch" || verb == "remote" || verb == "present" || verb == "respond";
    }

    static bool isSetting(std::string_view verb) {
        return verb == "screen" || verb == "package" || verb == "fault" || verb == "messaging" || verb == "launch";
    }

    void readSetting(std::string_view verb, std::string_view rest) {
        auto& settings = script_.settings;
        if (verb == "screen") {
            // 'screen 390 844' gives width 390 and height 844. An extra word stays in the height
            // text and fails its parse.
            const auto [width, height] = firstWord(rest);
            settings.screen = {readLength(width), readLength(trim(height))};
        } else if (verb == "package") {
            // The path is relative to the script's folder. The folder must exist when the script
            // is read, and a later package line replaces an earlier one.
            settings.package = readPath(rest, "package folder");
            // The error_code overload keeps a filesystem failure from throwing; such a failure
            // reads as not a directory and gets the same message.
            std::error_code error;
            if (!std::filesystem::is_directory(*settings.package, error)) {
                fail("no package folder " + shown(settings.package->string()));
            }
        } else if (verb == "fault") {
            const auto fault = named(faults, rest);
            if (!fault) {
                fail("unknown fault '" + shown(rest) + "'");
            }
            // Each fault line appends one fault; a repeated fault is appended again.
            settings.faults.push_back(*fault);
        } else if (verb == "messaging") {
            if (rest != "off") {
                fail("the one messaging setting is 'messaging off'");
            }
            settings.messaging = false;
        } else {
            launched_ = true;
            // Options are read only when given, and they must be a JSON object.
            if (!rest.empty()) {
                script_.launchOptions = readObject(rest, "launch options");
            }
        }
    }

    // Verbs with arguments are matched here in turn. Any other verb, known or not, goes to
    // readBareEvent, which owns the 'unknown line' error.
    DeviceEvent::Action readEvent(std::string_view verb, std::string_view rest) {
        using namespace device_event;
        if (verb == "lock") {
            const auto orientation = named(orientations, rest);
            if (!orientation) {
                fail("unknown orientation '" + shown(rest) + "'");
            }
            return Lock{*orientation};
        }
        if (verb == "update") {
            // The file must exist as a regular file when the script is read, not when the event
            // plays.
            auto file = readPath(rest, "bundle file");
            std::error_code error;
            if (!std::filesystem::is_regular_file(file, error)) {
                fail("no bundle file " + shown(file.string()));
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
            const auto result = named(fetchResults, rest);
            if (!result) {
                fail("unknown fetch result '" + shown(rest) + "'; expected new-data, no-data or failed");
            }
            return Finish{*result};
        }
        if (verb == "present") {
            return Present{readNotification(rest)};
        }
        if (verb == "respond") {
            return readRespond(rest);
        }
        return readBareEvent(verb, rest);
    }

    DeviceEvent::Action readBareEvent(std::string_view verb, std::string_view rest) {
        using namespace device_event;
        // Built on each call. 'reload # why' passes, since the comment is already gone, but
        // 'reload now' fails.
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
        // fail never returns, so no value is needed after the loop.
        fail("unknown line '" + shown(verb) + "'");
    }

    device_event::Respond readRespond(std::string_view rest) {
        // 'respond open {"title":"t"}' gives action 'open' and that notification; 'respond open'
        // gives no notification.
        const auto [action, notification] = firstWord(rest);
        if (action.empty()) {
            fail("respond needs an action");
        }
        if (!isPlainWord(action)) {
            fail("an action is a plain word of letters, digits, '.', '_' and '-', not '" + shown(action) + "'");
        }
        const auto described = trim(notification);
        return {std::string(action), described.empty() ? std::nullopt : std::optional(readNotification(described))};
    }

    device_event::TokenError readTokenError(std::string_view rest) {
        // 'token-error net -1 offline' gives domain 'net', code -1 and text 'offline'. The text
        // may be empty.
        const auto [domain, afterDomain] = firstWord(rest);
        const auto [code, text] = firstWord(afterDomain);
        if (domain.empty() || code.empty()) {
            fail("token-error needs a domain and a code");
        }
        std::int64_t value = 0;
        // The code is decimal and must fill the whole word: '+1', '12x' and values outside int64
        // fail.
        const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
        if (error != std::errc() || end != code.data() + code.size()) {
            fail("bad error code '" + shown(code) + "'");
        }
        return {std::string(domain), value, std::string(trim(text))};
    }

    [[nodiscard]] CGFloat readLength(std::string_view text) const {
        double value = 0;
        // from_chars also reads forms like '1e3' (1000) and 'nan'. The negated range test rejects
        // NaN as well as 0, negatives and anything above 100000.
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
        if (std::any_of(text.begin(), text.end(), isControl)) {
            fail("a path holds no control bytes, not '" + shown(text) + "'");
        }
        // The path is joined to the script's folder and then normalized: in folder s, '../b/x.js'
        // gives b/x.js. An absolute path replaces the folder.
        return (folder_ / std::filesystem::path(text)).lexically_normal();
    }

    [[nodiscard]] std::vector<std::uint8_t> readHex(std::string_view text) const {
        // Two digits make a byte, in either case: '0aFF' gives bytes 0x0A and 0xFF. An empty or
        // odd-length token fails.
        if (text.empty() || text.size() % 2 != 0) {
            fail("a token is an even number of hex digits");
        }
        std::vector<std::uint8_t> bytes(text.size() / 2);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto* first = text.data() + 2 * i;
            // Each pair must parse as exactly two hex digits, so a sign or a non-hex character
            // fails here.
            const auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
            if (error != std::errc() || end != first + 2) {
                fail("a token is an even number of hex digits");
            }
        }
        return bytes;
    }

    // TEXT is a part of the current line, so that a column can be counted in it.
    [[nodiscard]] nlohmann::json readObject(std::string_view text, const std::string& what) const {
        nlohmann::json value;
        try {
            value = StrictJSON::parse(text);
        } catch (const StrictJSON::Error& error) {
            // Column 0 means StrictJSON gave none. Otherwise text's offset in line_ is added: with
            // the argument starting 7 bytes into the line and an error at its column 6, the
            // message says column 13.
            const auto column =
                error.column() == 0
                    ? std::string()
                    : " at column " +
                          std::to_string(static_cast<std::size_t>(text.data() - line_.data()) + error.column());
            fail("bad JSON in " + what + column + ": " + shown(error.what()));
        }
        if (!value.is_object()) {
            fail(what + " must be a JSON object");
        }
        return value;
    }

    [[nodiscard]] nlohmann::json readNotification(std::string_view text) const {
        auto notification = readObject(text, "notification");
        // Only these fields are checked, and only when present; other fields pass through
        // unchecked.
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

    // The escaped file name, which prefixes every message.
    std::string where_;
    // The base for relative package and bundle paths.
    std::filesystem::path folder_;
    std::size_t lineNumber_ = 0;
    // Valid only while readLine runs, since it views the caller's text.
    std::string_view line_;
    // Set by launch or by the first event; from then on settings are refused.
    bool launched_ = false;
    DeviceScript script_;
};

// Used for failures before parsing starts, so the message names the file but no line.
[[noreturn]] void cannotRead(const std::filesystem::path& file, const std::string& reason) {
    throw DeviceScriptError(escaped(file.string()) + ": " + reason);
}

// The whole file, read in pieces so that a file without end (a device, a
// pipe) is refused once it passes the limit rather than when memory runs out.
std::string readScript(const std::filesystem::path& file) {
    // The unique_ptr pairs fclose with fopen, so every exit, the throwing ones included, closes
    // the file.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!stream) {
        cannotRead(file, "cannot read the script: " + std::generic_category().message(errno));
    }
    std::string text;
    std::array<char, 65536> piece{};
    for (;;) {
        const auto got = std::fread(piece.data(), 1, piece.size(), stream.get());
        // errno is taken straight after fread, before the append or the size check can change it.
        const int error = errno;
        text.append(piece.data(), got);
        // Checked after each piece, so at most one 64 KiB piece beyond maxBytes is held before the
        // refusal.
        if (text.size() > DeviceScript::maxBytes) {
            cannotRead(file, "the script is larger than " + std::to_string(DeviceScript::maxBytes) + " bytes");
        }
        // A short piece ends the read, and ferror tells a failed read from end of file. A file
        // whose size is a multiple of the piece size ends on a read of 0 bytes.
        if (got < piece.size()) {
            if (std::ferror(stream.get())) {
                cannotRead(file, "cannot read the script: " + std::generic_category().message(error));
            }
            return text;
        }
    }
}

}  // namespace

// The path serves both for messages and as the folder that relative paths start from.
DeviceScript DeviceScript::load(const std::filesystem::path& file) {
    return parse(readScript(file), file);
}

DeviceScript DeviceScript::parse(std::string_view text, const std::filesystem::path& file) {
    return Parser(file).parse(text);
}
