/*
 * Reads a device-script file into a DeviceScript made of settings, launch options and a list of
 * DeviceEvents. readScript loads the whole file under a size cap. ScriptReader then splits the
 * text into lines, refuses control bytes, finds each line's verb in the verbs table, strips the
 * comment and blanks, and calls that verb's read method with the rest. Settings are allowed only
 * until the first launch or event line, and launch is allowed once. Every error throws
 * DeviceScriptError with the file name and line number in front.
 */
#include "script/DeviceScript.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "foundation/Escaped.h"
#include "script/DeviceScriptWords.h"
#include "script/StrictJSON.h"

namespace {

// Only spaces and tabs count as blanks; readLine refuses other control bytes before any splitting.
constexpr std::string_view blanks = " \t";
// Skipped only at the very start of the text, never at the start of a later line.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t echoLimit = 120;

// Holds when the Nth entry names the value N, so the table has no gap and no duplicate among the
// values it lists.
template <class Value, std::size_t size>
constexpr bool inEnumerationOrder(const Words<Value, size>& words) {
    std::size_t index = 0;
    return std::all_of(words.begin(), words.end(),
                       [&index](const auto& word) { return static_cast<std::size_t>(word.second) == index++; });
}
static_assert(inEnumerationOrder(faultWords), "each fault has its word");
static_assert(inEnumerationOrder(orientationWords), "each orientation has its word");

template <class Value, std::size_t size>
std::optional<Value> named(const Words<Value, size>& words, std::string_view word) {
    // Linear, case-sensitive search; the first matching name wins.
    for (const auto& [name, value] : words) {
        if (name == word) {
            return value;
        }
    }
    return std::nullopt;
}

// "expected a, b or c", the valid words of a table.
template <class Entries, class NameOf>
std::string expected(const Entries& entries, NameOf nameOf) {
    std::string list = "expected ";
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        // Separators by position: three entries give "expected a, b or c", two give "expected a or
        // b", and one gives "expected a".
        list.append(i == 0 ? "" : i + 1 == std::size(entries) ? " or " : ", ").append(nameOf(entries[i]));
    }
    return list;
}

template <class Value, std::size_t size>
std::string expected(const Words<Value, size>& words) {
    return expected(words, [](const auto& word) { return word.first; });
}

// An echo of the script in an error message: escaped and cut to a readable length.
std::string shown(std::string_view text) {
    if (text.size() <= echoLimit) {
        return escaped(text);
    }
    // A 300-byte text shows its first 120 bytes escaped, followed by "... [cut: 300 bytes in
    // all]".
    return escaped(text.substr(0, echoLimit)) + "... [cut: " + std::to_string(text.size()) + " bytes in all]";
}

// Always a part of TEXT, even when empty, so that its offset in the line is known.
std::string_view trim(std::string_view text) {
    // For an all-blank text, find_first_not_of returns npos and min turns it into size, so the
    // result is an empty view at the end of TEXT.
    const auto first = std::min(text.find_first_not_of(blanks), text.size());
    const auto last = text.find_last_not_of(blanks);
    // For "  ab ", first is 2 and last is 3, so the result is "ab" with length 2.
    return text.substr(first, last == std::string_view::npos ? 0 : last - first + 1);
}

// The first word, which ends at a blank or where a comment starts, and what follows it.
std::pair<std::string_view, std::string_view> firstWord(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    // '#' also ends the word, so "reload#x" reads as reload followed by a comment.
    const auto end = std::min(text.find_first_of(" \t#"), text.size());
    return {text.substr(0, end), text.substr(end)};
}

// A '#' starts a comment, except inside a string of a JSON argument; quotes
// count nowhere else. The action before respond's JSON is a plain word, so it
// holds no quote to count.
std::string_view withoutComment(std::string_view text, bool holdsJSON) {
    bool inString = false;
    bool afterBackslash = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Inside a string, a quote closes it unless it follows an unpaired backslash.
            // afterBackslash flips on each backslash, so in "a\\" the second backslash is escaped
            // and the quote then closes the string.
            inString = afterBackslash || c != '"';
            afterBackslash = !afterBackslash && c == '\\';
        } else if (c == '#') {
            return text.substr(0, i);
        } else {
            // For arguments without JSON a quote never opens a string, so every '#' starts a
            // comment.
            inString = holdsJSON && c == '"';
        }
    }
    return text;
}

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // The ASCII control bytes: everything below space, plus DEL.
    return byte < 0x20 || byte == 0x7F;
}

bool isControlButTab(char c) {
    return c != '\t' && isControl(c);
}

// Used for respond's action, which is a plain word.
bool isPlainWord(std::string_view word) {
    return std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

}  // namespace

class ScriptReader {
public:
    // where_ is the escaped file name that starts each error message; folder_ is the script's
    // folder, which relative paths are joined to.
    explicit ScriptReader(const std::filesystem::path& file)
        : where_(escaped(file.string())), folder_(file.parent_path()) {}

    DeviceScript read(std::string_view text) {
        if (text.starts_with(byteOrderMark)) {
            text.remove_prefix(byteOrderMark.size());
        }
        std::size_t start = 0;
        // <= lets the text after the last newline count as a line. "a\nb" gives "a" and "b", "a\n"
        // gives "a" and an empty line, and an empty text gives one empty line, so line numbers
        // match an editor's.
        while (start <= text.size()) {
            const auto end = std::min(text.find('\n', start), text.size());
            ++lineNumber_;
            readLine(text.substr(start, end - start));
            start = end + 1;
        }
        // Moves the result out, so a reader is good for a single read.
        return std::move(script_);
    }

    void readScreen(std::string_view rest) {
        const auto [width, height] = firstWord(rest);
        // Height is everything after the width, trimmed, so "screen 390 844 extra" fails because
        // "844 extra" is not a whole number.
        script_.settings.screen = {readLength(width), readLength(trim(height))};
    }

    void readPackage(std::string_view rest) {
        auto& package = script_.settings.package;
        package = readPath(rest, "package folder");
        std::error_code error;
        // The error_code overload makes an unreadable path count as a missing folder instead of
        // throwing.
        if (!std::filesystem::is_directory(*package, error)) {
            fail("no package folder " + shown(package->string()));
        }
    }

    void readFault(std::string_view rest) { script_.settings.faults.push_back(wordIn(faultWords, rest, "fault")); }

    void readMessaging(std::string_view rest) {
        // rest is already trimmed and stripped of its comment, so "messaging off # note" is
        // accepted.
        if (rest != "off") {
            fail("the one messaging setting is 'messaging off'");
        }
        script_.settings.messaging = false;
    }

    void readLaunch(std::string_view rest) {
        launched_ = true;
        // A launch line without an argument leaves the launch options at their default.
        if (!rest.empty()) {
            script_.launchOptions = NSDictionary::dictionaryWithJSON(readObject(rest, "launch options"));
        }
    }

    void readLock(std::string_view rest) { add(device_event::Lock{wordIn(orientationWords, rest, "orientation")}); }

    void readUpdate(std::string_view rest) {
        auto file = readPath(rest, "bundle file");
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            fail("no bundle file " + shown(file.string()));
        }
        add(device_event::Update{std::move(file)});
    }

    void readToken(std::string_view rest) { add(device_event::Token{readHex(rest)}); }

    void readTokenError(std::string_view rest) {
        const auto [domain, afterDomain] = firstWord(rest);
        const auto [code, text] = firstWord(afterDomain);
        // The text after the code may be empty; it is trimmed.
        if (domain.empty() || code.empty()) {
            fail("token-error needs a domain and a code");
        }
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
        // The whole word must be a number: "12x" fails on end, and a value beyond the int64 range
        // fails on error.
        if (error != std::errc() || end != code.data() + code.size()) {
            fail("bad error code '" + shown(code) + "'");
        }
        add(device_event::TokenError{std::string(domain), value, std::string(trim(text))});
    }

    void readRemote(std::string_view rest) {
        add(device_event::Remote{NSDictionary::dictionaryWithJSON(readObject(rest, "payload"))});
    }

    void readFinish(std::string_view rest) {
        add(device_event::Finish{wordIn(fetchResultNames, rest, "fetch result")});
    }

    void readPresent(std::string_view rest) {
        add(device_event::Present{NSDictionary::dictionaryWithJSON(readNotification(rest))});
    }

    void readRespond(std::string_view rest) {
        // The action is the first word; the trimmed remainder is an optional JSON notification,
        // and an empty one becomes a null dictionary.
        const auto [action, notification] = firstWord(rest);
        if (action.empty()) {
            fail("respond needs an action");
        }
        if (!isPlainWord(action)) {
            fail("an action is a plain word of letters, digits, '.', '_' and '-', not '" + shown(action) + "'");
        }
        const auto described = trim(notification);
        add(device_event::Respond{
            std::string(action),
            described.empty() ? nullptr : NSDictionary::dictionaryWithJSON(readNotification(described))});
    }

    template <class Action>
    void readBare(std::string_view /*rest*/) {
        add(Action{});
    }

private:
    [[noreturn]] void fail(const std::string& reason) const {
        // The message has the form file:line: reason, using the line currently being read.
        throw DeviceScriptError(where_ + ":" + std::to_string(lineNumber_) + ": " + reason);
    }

    // The value a word of the table names; an unknown word fails with the valid ones.
    template <class Value, std::size_t size>
    [[nodiscard]] Value wordIn(const Words<Value, size>& words, std::string_view word, const std::string& what) const {
        const auto value = named(words, word);
        if (!value) {
            fail("unknown " + what + " '" + shown(word) + "'; " + expected(words));
        }
        return *value;
    }

    void add(DeviceEvent::Action action) { script_.events.push_back({std::move(action)}); }

    void readLine(std::string_view line) {
        // Accepts CRLF line ends by dropping the carriage return before the control-byte check.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // Kept so that offsetInLine can measure JSON columns from the start of the line.
        line_ = line;
        if (const auto* const control = std::find_if(line.begin(), line.end(), isControlButTab);
            control != line.end()) {
            // The column is 1-based and counted in bytes, after any carriage return has been
            // removed.
            fail("control byte " + escaped({&*control, 1}) + " at column " +
                 std::to_string(control - line.begin() + 1) + "; a line holds no control bytes but tabs");
        }
        const auto [word, afterVerb] = firstWord(line);
        // Blank and comment-only lines produce nothing.
        if (word.empty()) {
            return;
        }
        const auto verb = std::find_if(deviceScriptVerbs.begin(), deviceScriptVerbs.end(),
                                       [word = word](const Verb& known) { return known.name == word; });
        if (verb == deviceScriptVerbs.end()) {
            fail("unknown line '" + shown(word) + "'; " +
                 expected(deviceScriptVerbs, [](const Verb& known) { return known.name; }));
        }
        verb_ = verb->name;
        // launched_ is set by launch or by the first event line, so any later setting fails,
        // including a second launch.
        if (verb->kind == VerbKind::setting && launched_) {
            // Appended rather than prepended: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + std::string.
            fail(verb->read == &ScriptReader::readLaunch
                     ? "the app is launched once, before its first event"
                     : std::string("'").append(word).append("' is a setting and must come before launch"));
        }
        // Comment stripping respects JSON strings only for verbs that take JSON, so a '#' inside a
        // payload string survives.
        const auto rest = trim(withoutComment(afterVerb, takesJSON(verb->argument)));
        if (verb->argument == Argument::none && !rest.empty()) {
            fail("'" + std::string(word) + "' takes no argument");
        }
        // An event line also closes the settings section, as launch does.
        launched_ = launched_ || verb->kind == VerbKind::event;
        (this->*verb->read)(rest);
    }

    static bool takesJSON(Argument argument) {
        return argument == Argument::json || argument == Argument::optionalJSON || argument == Argument::actionAndJSON;
    }

    [[nodiscard]] CGFloat readLength(std::string_view text) const {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The negated range test also refuses NaN and infinity, which from_chars can parse.
        // Exponents pass, so "1e3" reads as 1000.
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
        // Joined, not normalised: "gone/../b" opens only where "gone" is a folder.
        return folder_ / std::filesystem::path(text);
    }

    [[nodiscard]] std::vector<std::uint8_t> readHex(std::string_view text) const {
        // "0aff" gives {0x0a, 0xff}. An odd length, a sign or a non-hex digit fails, because each
        // pair must parse as exactly two digits.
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

    // TEXT is a part of the current line.
    [[nodiscard]] std::size_t offsetInLine(std::string_view text) const {
        // A pointer difference, which is meaningful only because trim, firstWord and
        // withoutComment all return views into line_.
        return static_cast<std::size_t>(text.data() - line_.data());
    }

    // TEXT is a part of the current line, so that a column can be counted in it.
    [[nodiscard]] nlohmann::json readObject(std::string_view text, const std::string& what) const {
        if (text.empty()) {
            fail(std::string(verb_) + " needs a JSON " + what);
        }
        nlohmann::json value;
        try {
            value = StrictJSON::parse(text);
        } catch (const StrictJSON::Error& error) {
            // Column 0 means the parser gave no column. Otherwise the JSON's offset in the line is
            // added: JSON starting at offset 7 with a parser column of 3 reports column 10.
            const auto column = error.column() == 0
                                    ? std::string()
                                    : " at column " + std::to_string(offsetInLine(text) + error.column());
            fail("bad JSON in " + what + column + ": " + error.before() + shown(error.echo()) + error.after());
        }
        if (!value.is_object()) {
            fail(what + " must be a JSON object");
        }
        return value;
    }

    [[nodiscard]] nlohmann::json readNotification(std::string_view text) const {
        auto notification = readObject(text, "notification");
        // These fields are optional, but each one that is present must have the stated type.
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

    std::string where_;
    // Stays fixed for the whole read, so every path in the script is relative to the script's own
    // folder.
    std::filesystem::path folder_;
    std::size_t lineNumber_ = 0;
    // Refers to the text passed to read; valid only while that text lives.
    std::string_view line_;
    // Refers to the verbs table's name, so it stays valid; readObject uses it in its message.
    std::string_view verb_;
    bool launched_ = false;
    DeviceScript script_;
};

namespace {

// Settings first, then events.
constexpr auto verbs = std::to_array<Verb>({
    {"screen", VerbKind::setting, Argument::lengths, &ScriptReader::readScreen},
    {"package", VerbKind::setting, Argument::path, &ScriptReader::readPackage},
    {"fault", VerbKind::setting, Argument::word, &ScriptReader::readFault},
    {"messaging", VerbKind::setting, Argument::word, &ScriptReader::readMessaging},
    {"launch", VerbKind::setting, Argument::optionalJSON, &ScriptReader::readLaunch},
    {"reload", VerbKind::event, Argument::none, &ScriptReader::readBare<device_event::Reload>},
    {"lock", VerbKind::event, Argument::word, &ScriptReader::readLock},
    {"unlock", VerbKind::event, Argument::none, &ScriptReader::readBare<device_event::Unlock>},
    {"update", VerbKind::event, Argument::path, &ScriptReader::readUpdate},
    {"discard", VerbKind::event, Argument::none, &ScriptReader::readBare<device_event::Discard>},
    {"token", VerbKind::event, Argument::hex, &ScriptReader::readToken},
    {"token-error", VerbKind::event, Argument::tokenError, &ScriptReader::readTokenError},
    {"remote", VerbKind::event, Argument::json, &ScriptReader::readRemote},
    {"finish", VerbKind::event, Argument::word, &ScriptReader::readFinish},
    {"present", VerbKind::event, Argument::json, &ScriptReader::readPresent},
    {"respond", VerbKind::event, Argument::actionAndJSON, &ScriptReader::readRespond},
    {"inspect", VerbKind::event, Argument::none, &ScriptReader::readBare<device_event::Inspect>},
    {"orientations", VerbKind::event, Argument::none, &ScriptReader::readBare<device_event::Orientations>},
});

[[noreturn]] void cannotRead(const std::filesystem::path& file, const std::string& reason) {
    throw DeviceScriptError(escaped(file.string()) + ": " + reason);
}

// The whole file, read in pieces so that a file without end (a device, a
// pipe) is refused once it passes the limit rather than when memory runs out.
std::string readScript(const std::filesystem::path& file) {
    // The deleter closes the file on every path out, including the throws from cannotRead.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!stream) {
        cannotRead(file, "cannot read the script: " + std::generic_category().message(errno));
    }
    std::string text;
    std::array<char, 65536> piece{};
    for (;;) {
        const auto got = std::fread(piece.data(), 1, piece.size(), stream.get());
        // errno is captured straight after fread, before append can change it.
        const int error = errno;
        text.append(piece.data(), got);
        // Checked after each piece, so at most maxBytes plus one piece is held before the file is
        // refused.
        if (text.size() > DeviceScript::maxBytes) {
            cannotRead(file, "the script is larger than " + std::to_string(DeviceScript::maxBytes) + " bytes");
        }
        // A short read means either end of file or an error, and ferror tells them apart. A file
        // whose size is an exact multiple of the piece size needs one more read, which returns 0.
        if (got < piece.size()) {
            if (std::ferror(stream.get())) {
                cannotRead(file, "cannot read the script: " + std::generic_category().message(error));
            }
            return text;
        }
    }
}

}  // namespace

// Published so that readLine and the rest of the program look verbs up in this one table.
const std::span<const Verb> deviceScriptVerbs = verbs;

DeviceScript DeviceScript::load(const std::filesystem::path& file) {
    return parse(readScript(file), file);
}

DeviceScript DeviceScript::parse(std::string_view text, const std::filesystem::path& file) {
    // Each parse uses a fresh reader, so no line number or launch state carries over between
    // scripts.
    return ScriptReader(file).read(text);
}
