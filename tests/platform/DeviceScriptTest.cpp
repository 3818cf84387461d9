/*
 * Tests the device script reader, DeviceScript::parse and DeviceScript::load, which turns
 * line-based text into settings (screen, fault, messaging, package), optional launch options, and
 * a list of events. The describe helpers flatten each parsed DeviceEvent into a short string, so
 * event lists compare as text. errorOf turns a DeviceScriptError into its message. Parse cases
 * cover settings, event order, the comment rule, strict JSON arguments and errors reported as
 * file:line: reason. The file cases run in a DeviceFixture and cover path joining, existence
 * checks and the size limit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/DeviceScript.h"
#include "script/DeviceScriptWords.h"
#include "script/StrictJSON.h"
#include "support/DeviceFixture.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// parse uses this path to name errors and as the folder that relative paths join to, as the
// '/scripts/gone.jsbundle' error below shows.
const std::filesystem::path scriptFile = "/scripts/day.events";

// An object nested LEVELS deep: {"a":{"a":...{}...}}.
std::string nested(std::size_t levels) {
    std::string text;
    for (std::size_t i = 1; i < levels; ++i) {
        text += R"({"a":)";
    }
    // Builds levels - 1 openers, then the innermost {} and levels - 1 closers: for 3 that is
    // {"a":{"a":{}}}, and for 1 just {}.
    return text + "{}" + std::string(levels - 1, '}');
}

std::string describe(const DeviceEvent& event) {
    using namespace device_event;
    // std::visit picks a branch by the variant's alternative at compile time. If an alternative is
    // added without its own branch, it reaches the last branch and the static_assert stops the
    // build.
    return std::visit(
        [](const auto& action) -> std::string {
            using Action = std::decay_t<decltype(action)>;
            if constexpr (std::is_same_v<Action, Lock>) {
                // A lock shows its orientation mask, so 'lock landscape' appears as 24, the sum of
                // landscape-left's 16 and landscape-right's 8.
                return "lock " + std::to_string(OrientationLock::maskOf(action.orientation));
            } else if constexpr (std::is_same_v<Action, Update>) {
                return "update " + action.bundleFile.string();
            } else if constexpr (std::is_same_v<Action, Token>) {
                // A token shows only its byte count, so six hex digits show as 3 bytes.
                return "token " + std::to_string(action.bytes.size()) + " bytes";
            } else if constexpr (std::is_same_v<Action, TokenError>) {
                return "token-error " + action.domain + " " + std::to_string(action.code) + " [" + action.text + "]";
            } else if constexpr (std::is_same_v<Action, Remote>) {
                // nlohmann dumps compactly with object keys sorted, which is why the expected
                // texts below list keys alphabetically and drop spaces.
                return "remote " + action.payload->contents().dump();
            } else if constexpr (std::is_same_v<Action, Finish>) {
                return "finish " + std::string(nameOf(action.result));
            } else if constexpr (std::is_same_v<Action, Present>) {
                return "present " + action.notification->contents().dump();
            } else if constexpr (std::is_same_v<Action, Respond>) {
                // The notification is optional on respond; without one, only the action name is
                // shown.
                return "respond " + action.action +
                       (action.notification ? " " + action.notification->contents().dump() : "");
            } else if constexpr (std::is_same_v<Action, Reload>) {
                return "reload";
            } else if constexpr (std::is_same_v<Action, Unlock>) {
                return "unlock";
            } else if constexpr (std::is_same_v<Action, Discard>) {
                return "discard";
            } else if constexpr (std::is_same_v<Action, Inspect>) {
                return "inspect";
            } else {
                static_assert(std::is_same_v<Action, Orientations>);
                return "orientations";
            }
        },
        event.action);
}

std::vector<std::string> describe(const std::vector<DeviceEvent>& events) {
    std::vector<std::string> described;
    described.reserve(events.size());
    for (const auto& event : events) {
        described.push_back(describe(event));
    }
    return described;
}

// The error a script raises, or "accepted".
template <class Read>
std::string errorOf(const Read& read) {
    try {
        read();
    } catch (const DeviceScriptError& error) {
        return error.what();
    }
    // Any other exception escapes and fails the test outright instead of counting as a script
    // error.
    return "accepted";
}

TEST(DeviceScriptTest, GoodSettings) {
    const struct {
        // The whole script. A byte-order mark, CRLF endings, tabs and indented comments are
        // tolerated, and '#' inside a JSON string is kept, while one after the JSON starts a
        // comment.
        std::string text;
        // 390 by 844 is what a script without a screen line gives. 100000 is the largest width or
        // height accepted, and sizes need not be whole points.
        CGSize screen;
        std::vector<PlatformFault> faults;
        bool messaging;
        // Set only by a launch line with a JSON object; a bare launch leaves it empty. Integers at
        // both 64-bit ends must come back exactly, and nesting at exactly StrictJSON::maxNesting
        // is accepted.
        std::optional<nlohmann::json> launchOptions;
    } cases[] = {
        {"", {390, 844}, {}, true, std::nullopt},
        {"# only a comment\n\n   # an indented one\n", {390, 844}, {}, true, std::nullopt},
        {"screen 1024 1366", {1024, 1366}, {}, true, std::nullopt},
        {"screen 100000 0.5", {100000, 0.5}, {}, true, std::nullopt},
        {"  screen\t320.5 568  \r\n", {320.5, 568}, {}, true, std::nullopt},
        {"\xEF\xBB\xBFscreen 1024 1366#a byte-order mark, and a comment without a blank",
         {1024, 1366},
         {},
         true,
         std::nullopt},
        {"fault window\nfault audio-refuses",
         {390, 844},
         {PlatformFault::window, PlatformFault::audioRefuses},
         true,
         std::nullopt},
        {"messaging off", {390, 844}, {}, false, std::nullopt},
        {"launch", {390, 844}, {}, true, std::nullopt},
        {"launch # no options", {390, 844}, {}, true, std::nullopt},
        {R"(launch {"UIApplicationLaunchOptionsURLKey": "velmora://episode/42#t=10"}  # a tapped link)",
         {390, 844},
         {},
         true,
         nlohmann::json{{"UIApplicationLaunchOptionsURLKey", "velmora://episode/42#t=10"}}},
        {R"(launch {"alert": "a \" #quoted"})", {390, 844}, {}, true, nlohmann::json{{"alert", "a \" #quoted"}}},
        {R"(launch {"alert": "a\\"} # a note with a " quote)", {390, 844}, {}, true, nlohmann::json{{"alert", "a\\"}}},
        // Integers that fit in 64 bits are kept exactly, at either end.
        {R"(launch {"u": 18446744073709551615, "i": -9223372036854775808, "f": 0.5})",
         {390, 844},
         {},
         true,
         nlohmann::json::parse(R"({"u": 18446744073709551615, "i": -9223372036854775808, "f": 0.5})")},
        {"launch " + nested(StrictJSON::maxNesting),
         {390, 844},
         {},
         true,
         nlohmann::json::parse(nested(StrictJSON::maxNesting))},
    };
    for (const auto& [text, screen, faults, messaging, launchOptions] : cases) {
        // Only the first 80 bytes name the case, since the nesting cases run to hundreds of bytes.
        SCOPED_TRACE(text.substr(0, 80));
        try {
            const auto script = DeviceScript::parse(text, scriptFile);
            EXPECT_EQ(script.settings.screen, screen);
            EXPECT_EQ(script.settings.faults, faults);
            EXPECT_EQ(script.settings.messaging, messaging);
            // launchOptions holds a wrapper whose contents() is the JSON, so it is unwrapped
            // before being compared with the expected optional.
            EXPECT_EQ(script.launchOptions ? std::optional(script.launchOptions->contents()) : std::nullopt,
                      launchOptions);
            // Settings and a launch line alone yield no events.
            EXPECT_THAT(script.events, IsEmpty());
        } catch (const DeviceScriptError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST(DeviceScriptTest, GoodEventsInOrder) {
    const struct {
        std::string text;
        // Each event's describe text in script order. The number case shows values parsed as
        // doubles and dumped back: 2.5e-324 rounds up to the smallest double, printed 5e-324,
        // rather than to zero, and 1E2 prints as 100.0.
        std::vector<std::string> events;
    } cases[] = {
        {"reload\nunlock\ndiscard\ninspect\norientations", {"reload", "unlock", "discard", "inspect", "orientations"}},
        {"# a day\n\nlaunch\n\n# look\ninspect # the chain\n", {"inspect"}},
        {"screen 390 844\r\nreload\r\n", {"reload"}},
        {"lock portrait\nlock portrait-upside-down\nlock landscape\nlock landscape-left\nlock landscape-right\n"
         "lock all-but-upside-down",
         {"lock 2", "lock 4", "lock 24", "lock 16", "lock 8", "lock 26"}},
        {"token 0A1b2C\ntoken-error com.velmora.push -7\nfinish failed",
         {"token 3 bytes", "token-error com.velmora.push -7 []", "finish failed"}},
        // One comment rule on every line: quotes count only inside the JSON argument.
        {"inspect# no blank needed\nfinish new-data#\nreload\t# a tab", {"inspect", "finish new-data", "reload"}},
        {R"(token-error dom 1 it"s bad # note)", {R"(token-error dom 1 [it"s bad])"}},
        {R"(remote {"url": "velmora://e/1#t=10", "q": "say \"#hi\""} # note)",
         {R"(remote {"q":"say \"#hi\"","url":"velmora://e/1#t=10"})"}},
        {R"(respond open-episode {"title": "a # b"} # note)", {R"(respond open-episode {"title":"a # b"})"}},
        {R"(respond dismiss # a " quote in a comment)", {"respond dismiss"}},
        {"respond com.velmora.open_1-b\t # a dotted action", {"respond com.velmora.open_1-b"}},
        {R"(present {"title": "x", "payload": {"k": 1}, "remote": true})",
         {R"(present {"payload":{"k":1},"remote":true,"title":"x"})"}},
        // The same key in two objects is no duplicate.
        {R"(remote {"a": {"k": 1}, "b": {"k": 2}})", {R"(remote {"a":{"k":1},"b":{"k":2}})"}},
        // A number that is not zero stays so, however small; a zero may have any exponent.
        {R"(remote {"n": [2.5e-324, 0e-999, -0.0, 1.50, 1E2]})", {R"(remote {"n":[5e-324,0.0,-0.0,1.5,100.0]})"}},
        {"remote " + nested(StrictJSON::maxNesting),
         {"remote " + nlohmann::json::parse(nested(StrictJSON::maxNesting)).dump()}},
    };
    for (const auto& [text, events] : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        try {
            // parse throws at the first bad line, so one refused case fails alone and the loop
            // goes on.
            EXPECT_THAT(describe(DeviceScript::parse(text, scriptFile).events), ElementsAreArray(events));
        } catch (const DeviceScriptError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

// Bad input, the line it is reported on, and the reason given.
TEST(DeviceScriptTest, BadLinesNameFileAndLine) {
    // Every case follows these three lines, so its first line is line 4.
    const std::string prefix = "# a day on the device\n\nscreen 390 844\n";
    // Tails shared by several expected reasons: lengths stands alone, and the verb and orientation
    // lists follow the echoed word after '; '.
    const std::string lengths = "screen takes a width and a height in points, each above 0 and at most 100000";
    // Ends with 'not ', followed by the quoted action that failed.
    const std::string plainWord = "an action is a plain word of letters, digits, '.', '_' and '-', not ";
    // Follows 'control byte \xNN at column N', where the column counts bytes from 1: "jump\x1B"
    // puts the byte at column 5.
    const std::string controlBytes = "; a line holds no control bytes but tabs";
    const std::string verbs =
        "; expected screen, package, fault, messaging, launch, reload, lock, unlock, update, discard, token, "
        "token-error, remote, finish, present, respond, inspect or orientations";
    const std::string orientations =
        "; expected portrait, portrait-upside-down, landscape, landscape-left, landscape-right or "
        "all-but-upside-down";
    const struct {
        std::string text;
        // The line within text, counted from 1. The check below adds 3 for the prefix.
        int line;
        // Echoed script bytes are escaped, with non-ASCII and control bytes shown as \xNN and a
        // backslash doubled. Echoes are cut after 120 bytes with the total noted. JSON columns
        // count from the line's start: 'launch {nope}' stops after '{no', at column 10. The
        // nesting limit covers the whole argument, so a payload at maxNesting inside present's
        // object is one level too deep.
        std::string reason;
    } cases[] = {
        {"screen 0 844", 1, lengths},
        {"screen 390", 1, lengths},
        {"screen 390 844 2", 1, lengths},
        {"screen 100001 844", 1, lengths},
        {"screen nan 844", 1, lengths},
        {"fault volcano", 1,
         "unknown fault 'volcano'; expected bridge, root-view, window, view-controller, audio-session, "
         "notification-center or audio-refuses"},
        {"messaging on", 1, "the one messaging setting is 'messaging off'"},
        {"messaging", 1, "the one messaging setting is 'messaging off'"},
        {"launch [1, 2]", 1, "launch options must be a JSON object"},
        {"launch\nlaunch", 2, "the app is launched once, before its first event"},
        {"inspect\nlaunch", 2, "the app is launched once, before its first event"},
        {"launch\nscreen 390 844", 2, "'screen' is a setting and must come before launch"},
        {"reload\nfault window", 2, "'fault' is a setting and must come before launch"},
        {"launch\n\nmessaging off", 3, "'messaging' is a setting and must come before launch"},
        {"inspect\npackage /", 2, "'package' is a setting and must come before launch"},
        {"lock sideways", 1, "unknown orientation 'sideways'" + orientations},
        {"lock", 1, "unknown orientation ''" + orientations},
        {"reload now", 1, "'reload' takes no argument"},
        {"unlock all", 1, "'unlock' takes no argument"},
        {"jump", 1, "unknown line 'jump'" + verbs},
        {"update", 1, "missing bundle file"},
        {"update gone.jsbundle", 1, "no bundle file /scripts/gone.jsbundle"},
        {"package", 1, "missing package folder"},
        {"package nowhere", 1, "no package folder /scripts/nowhere"},
        {"token 0a1b2", 1, "a token is an even number of hex digits"},
        {"# the token\n\ntoken 0a1g", 3, "a token is an even number of hex digits"},
        {"token-error NSCocoaErrorDomain many", 1, "bad error code 'many'"},
        {"token-error NSCocoaErrorDomain 12x", 1, "bad error code '12x'"},
        {"token-error NSCocoaErrorDomain", 1, "token-error needs a domain and a code"},
        {"remote [1, 2]", 1, "payload must be a JSON object"},
        // An empty JSON argument is named, wherever the line ends.
        {"remote", 1, "remote needs a JSON payload"},
        {"remote \t # a comment", 1, "remote needs a JSON payload"},
        {"present   ", 1, "present needs a JSON notification"},
        {"present# a comment", 1, "present needs a JSON notification"},
        {"remote {}\nfinish maybe", 2, "unknown fetch result 'maybe'; expected new-data, no-data or failed"},
        {R"(present {"title": 1})", 1, "notification title must be a string"},
        {R"(present {"body": null})", 1, "notification body must be a string"},
        {R"(respond default {"category": ["x"]})", 1, "notification category must be a string"},
        {R"(present {"payload": []})", 1, "notification payload must be a JSON object"},
        {R"(present {"remote": "yes"})", 1, "notification remote must be true or false"},
        // Nesting is refused past the limit while parsing, in every JSON argument.
        {"launch " + nested(StrictJSON::maxNesting + 1), 1,
         "bad JSON in launch options: nested deeper than 256 levels"},
        {"remote " + std::string(20000, '[') + std::string(20000, ']'), 1,
         "bad JSON in payload: nested deeper than 256 levels"},
        {R"(present {"payload": )" + nested(StrictJSON::maxNesting) + "}", 1,
         "bad JSON in notification: nested deeper than 256 levels"},
        {"respond default " + nested(StrictJSON::maxNesting + 1), 1,
         "bad JSON in notification: nested deeper than 256 levels"},
        // Echoes are escaped and cut; a byte-order mark counts only at the start.
        {"jump\xC3\xA9", 1, "unknown line 'jump\\xc3\\xa9'" + verbs},
        {"lock back\\slash", 1, "unknown orientation 'back\\\\slash'" + orientations},
        {"fault " + std::string(121, 'x'), 1,
         "unknown fault '" + std::string(120, 'x') +
             "... [cut: 121 bytes in all]'; expected bridge, root-view, window, view-controller, audio-session, "
             "notification-center or audio-refuses"},
        {std::string(1000, 'x'), 1, "unknown line '" + std::string(120, 'x') + "... [cut: 1000 bytes in all]'" + verbs},
        {"reload\n\xEF\xBB\xBFinspect", 2, R"(unknown line '\xef\xbb\xbfinspect')" + verbs},
        {"jump\x1B[31m", 1, "control byte \\x1b at column 5" + controlBytes},
        {"inspect\x7F", 1, "control byte \\x7f at column 8" + controlBytes},
        {R"(remote {"a": ")" + std::string(300, 'x'), 1,
         "bad JSON in payload at column 315: syntax error while parsing value - invalid string: missing closing "
         "quote; last read: '\"" +
             std::string(119, 'x') + "... [cut: 301 bytes in all]'"},
        // The parser's own words stay whole; only what it quotes from the script is escaped.
        {"remote {\"a\": \"x\ty\"}", 1,
         "bad JSON in payload at column 16: syntax error while parsing value - invalid string: control character "
         "U+0009 (HT) must be escaped to \\u0009 or \\t; last read: '\"x<U+0009>'"},
        {"remote {\"a\": \"\xC3\xA9\xFF\"}", 1,
         "bad JSON in payload at column 17: syntax error while parsing value - invalid string: ill-formed UTF-8 "
         "byte; last read: '\"\\xc3\\xa9\\xff'"},
        {R"(remote {"\u001b": 1, "\u001b": 2})", 1, "bad JSON in payload: duplicate key '\\x1b'"},
        // The parser's reason and the column in the line.
        {R"(remote {"aps" 1})", 1,
         "bad JSON in payload at column 15: syntax error while parsing object separator - unexpected number "
         "literal; expected ':'"},
        {"launch {nope}", 1,
         "bad JSON in launch options at column 10: syntax error while parsing object key - invalid literal; "
         "last read: '{no'; expected string literal"},
        {R"(present {"title": })", 1,
         "bad JSON in notification at column 19: syntax error while parsing value - unexpected '}'; expected "
         "'[', '{', or a literal"},
        {"present {}\nrespond default {\"title\"", 2,
         "bad JSON in notification at column 25: syntax error while parsing object separator - unexpected end "
         "of input; expected ':'"},
        {R"(launch {"alert": "a" # "})", 1,
         "bad JSON in launch options at column 21: syntax error while parsing object - unexpected end of input; "
         "expected '}'"},
        {R"(remote {"n": 1e400})", 1, "bad JSON in payload at column 18: number overflow parsing '1e400'"},
        {R"(remote {"n": [1e-400]})", 1,
         "bad JSON in payload: the number 1e-400 is too small to keep: it would become 0"},
        {R"(launch {"n": -0.000001e-320})", 1,
         "bad JSON in launch options: the number -0.000001e-320 is too small to keep: it would become 0"},
        // A path never holds a control byte.
        {std::string("update real.jsbundle\0junk", 25), 1, "control byte \\x00 at column 21" + controlBytes},
        {"package app\x01", 1, "control byte \\x01 at column 12" + controlBytes},
        {"update my\tfile.jsbundle", 1, "a path holds no control bytes, not 'my\\x09file.jsbundle'"},
        // Payloads are handed on unchanged or refused.
        {R"(remote {"episode": 1, "episode": 2})", 1, "bad JSON in payload: duplicate key 'episode'"},
        {R"(launch {"aps": {"badge": 1, "badge": 1}})", 1, "bad JSON in launch options: duplicate key 'badge'"},
        {R"(remote {"n": 18446744073709551616})", 1,
         "bad JSON in payload: the integer 18446744073709551616 does not fit in 64 bits"},
        {R"(present {"payload": {"n": -9223372036854775809}})", 1,
         "bad JSON in notification: the integer -9223372036854775809 does not fit in 64 bits"},
        // An action is a plain word; quotes outside JSON are plain bytes.
        {R"(respond it"s # note)", 1, plainWord + "'it\"s'"},
        {R"(respond {"title":"x"})", 1, plainWord + R"('{"title":"x"}')"},
        {"respond # only a comment", 1, "respond needs an action"},
    };
    for (const auto& [text, line, reason] : cases) {
        const std::string script = prefix + text;
        EXPECT_EQ(errorOf([&] { DeviceScript::parse(script, scriptFile); }),
                  scriptFile.string() + ":" + std::to_string(3 + line) + ": " + reason)
            << text.substr(0, 80);
    }
}

// The fuzzer's dictionary holds every word the reader knows, so that
// mutations reach past the first verb of each line.
TEST(DeviceScriptTest, FuzzDictionaryHoldsEveryWord) {
    // The dictionary is read from the source folder given by the macro, not from the build folder.
    std::ifstream dictionary(std::filesystem::path(VELMORA_SOURCE_DIR) / "fuzz/DeviceScript.dict");
    ASSERT_TRUE(dictionary) << "fuzz/DeviceScript.dict";
    std::set<std::string> entries;
    // Each line is one entry kept whole, so an entry matches only when the line is exactly the
    // quoted word.
    for (std::string line; std::getline(dictionary, line);) {
        entries.insert(line);
    }
    std::vector<std::string_view> words;
    for (const auto& verb : deviceScriptVerbs) {
        words.push_back(verb.name);
    }
    // The word tables iterate as name-value pairs; only the names are checked against the
    // dictionary.
    const auto addNames = [&words](const auto& table) {
        for (const auto& [name, value] : table) {
            words.push_back(name);
        }
    };
    addNames(faultWords);
    addNames(orientationWords);
    addNames(fetchResultNames);
    for (const auto word : words) {
        // Each entry must be the word wrapped in double quotes.
        EXPECT_TRUE(entries.contains("\"" + std::string(word) + "\"")) << word;
    }
}

using DeviceScriptFileTest = DeviceFixture;

// A path is the script's folder joined to the path as written, and is checked
// as the system opens it: ".." after a folder that does not exist opens nothing.
TEST_F(DeviceScriptFileTest, PathsAreRelativeToTheScript) {
    std::filesystem::create_directories(package() / "scripts/real");
    std::filesystem::create_directories(package() / "bundles");
    std::filesystem::create_directories(package() / "app");
    writeFile("bundles/update-1.jsbundle", "");
    writeFile("scripts/update-2.jsbundle", "");
    // Three update paths: one climbing out of scripts, one plain, and one through real, a folder
    // that exists, so its '..' opens the same file.
    const auto script = writeFile("scripts/day.events",
                                  "package ../app\nlaunch\nupdate ../bundles/update-1.jsbundle\n"
                                  "update update-2.jsbundle\nupdate real/../update-2.jsbundle\n");
    const auto folder = script.parent_path();

    const auto loaded = DeviceScript::load(script);

    // Paths are kept joined as written, not normalized, so the package stays folder / "../app".
    EXPECT_EQ(loaded.settings.package, folder / "../app");
    EXPECT_THAT(describe(loaded.events),
                ElementsAreArray({"update " + (folder / "../bundles/update-1.jsbundle").string(),
                                  "update " + (folder / "update-2.jsbundle").string(),
                                  "update " + (folder / "real/../update-2.jsbundle").string()}));
}

TEST_F(DeviceScriptFileTest, MissingFilesAndFoldersAreErrors) {
    std::filesystem::create_directories(package() / "scripts");
    std::filesystem::create_directories(package() / "bundles");
    writeFile("scripts/update-2.jsbundle", "");
    // Normalized so that the script path and the paths joined to it in the expected messages match
    // what load reports.
    const auto folder = (package() / "scripts").lexically_normal();
    const auto script = (folder / "day.events").string();
    const struct {
        std::string text;
        // Each refusal names the joined path. ../bundles is a folder and not a bundle file, nosuch
        // does not exist so its '..' opens nothing, and day.events is a file and not a package
        // folder.
        std::string error;
    } cases[] = {
        {"launch\nupdate ../bundles/none.jsbundle",
         script + ":2: no bundle file " + (folder / "../bundles/none.jsbundle").string()},
        {"launch\nupdate ../bundles", script + ":2: no bundle file " + (folder / "../bundles").string()},
        {"launch\nupdate nosuch/../update-2.jsbundle",
         script + ":2: no bundle file " + (folder / "nosuch/../update-2.jsbundle").string()},
        {"package ../app", script + ":1: no package folder " + (folder / "../app").string()},
        {"package nosuch/../../bundles",
         script + ":1: no package folder " + (folder / "nosuch/../../bundles").string()},
        {"package day.events", script + ":1: no package folder " + script},
    };
    for (const auto& [text, error] : cases) {
        // The same script file is rewritten for each case, so each load sees only that case's
        // text.
        writeFile("scripts/day.events", text);
        EXPECT_EQ(errorOf([&] { DeviceScript::load(script); }), error) << text;
    }
}

// A script that cannot be read, or is too large to be one, is refused with the
// system's reason before any of it is read as lines.
TEST_F(DeviceScriptFileTest, UnreadableOrOversizedScriptsAreRefused) {
    const auto limit = DeviceScript::maxBytes;
    // The text is "inspect\n" (8 bytes), '#', limit - 10 bytes and "\n", which totals exactly
    // limit bytes. The over-limit file is one byte longer.
    const auto atLimit = writeFile("at-limit.events", "inspect\n#" + std::string(limit - 10, 'x') + "\n");
    const auto overLimit = writeFile("over-limit.events", "inspect\n#" + std::string(limit - 9, 'x') + "\n");
    const auto missing = package() / "missing.events";
    const struct {
        std::filesystem::path file;
        // The expected message, or "accepted" when load returns. The missing file and the folder
        // give the system's reason. /dev/zero never ends, so it can only be refused by counting
        // bytes as they are read.
        std::string error;
    } cases[] = {
        {missing, missing.string() + ": cannot read the script: No such file or directory"},
        {package(), package().string() + ": cannot read the script: Is a directory"},
        {overLimit, overLimit.string() + ": the script is larger than 8388608 bytes"},
        {"/dev/zero", "/dev/zero: the script is larger than 8388608 bytes"},
        {atLimit, "accepted"},
    };
    // Guards the arithmetic above: if this file were not exactly maxBytes, its acceptance would
    // prove nothing about the limit.
    ASSERT_EQ(std::filesystem::file_size(atLimit), limit);
    for (const auto& refused : cases) {
        EXPECT_EQ(errorOf([&] { DeviceScript::load(refused.file); }), refused.error) << refused.file;
    }
}

}  // namespace
