/*
 * Runs the built executable as its own process on scripts written into a per-test scratch package,
 * and checks its exit status, its standard error and the trace lines it writes to standard output.
 * ExecutableTest hands each test a fresh ScratchPackage through writeScript and folder.
 * runExecutable starts the program directly, while runProgram goes through /bin/sh when a test
 * must first set a memory limit or change or remove the working directory. Two helpers judge the
 * output: expectTokenNowhere looks for any four token bytes in a row as hex, and
 * expectOneEventAPrintableLine checks that each line is printable ASCII shaped "component: ...".
 * The last tests load the scenario scripts through DeviceScript to check that they play and that
 * together they cover every kind of line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/DeviceScript.h"
#include "script/DeviceScriptWords.h"
#include "support/ExecutableRun.h"
#include "support/ScratchPackage.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// Each byte becomes two digits, high nibble first, so {0x0a, 0xf9} gives "0af9" and the text is
// always twice the byte count.
std::string lowerHex(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (const auto byte : bytes) {
        text += digits[byte >> 4U];
        text += digits[byte & 0x0FU];
    }
    return text;
}

std::string lowered(std::string text) {
    // The lambda takes unsigned char so that bytes above 0x7F never reach std::tolower as negative
    // values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// No four bytes of the token in a row, in hex of either case, anywhere.
void expectTokenNowhere(const ExecutableRun& run, const std::vector<std::uint8_t>& token) {
    // Both streams are lowered before the search, so a token printed in upper-case hex on either
    // stream is still found.
    const auto output = lowered(run.out + run.err);
    const auto hex = lowerHex(token);
    // Windows of eight hex digits step by two so each starts on a byte: a 32-byte token gives 64
    // digits, windows at 0, 2 … 56, so 29 checks reported as byte offsets 0 to 28. A token under
    // four bytes checks nothing.
    for (std::size_t start = 0; start + 8 <= hex.size(); start += 2) {
        EXPECT_EQ(output.find(hex.substr(start, 8)), std::string::npos) << "token bytes at " << start / 2;
    }
}

std::filesystem::path executableFolder() {
    // canonical resolves links and throws if the executable is absent, so the folder is where the
    // built-in main.jsbundle is looked for.
    return std::filesystem::canonical(VELMORA_EXECUTABLE).parent_path();
}

std::filesystem::path scenarios() {
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "scenarios";
}

// Each test writes its scripts into a scratch package of its own.
class ExecutableTest : public ::testing::Test {
protected:
    [[nodiscard]] std::filesystem::path writeScript(const std::filesystem::path& name, std::string_view text) {
        // The name may hold subfolders, as the hostile-bytes test uses; the returned path is what
        // the tests pass as the script argument.
        return folder_.writeFile(name, text);
    }

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_.folder(); }

private:
    // gtest builds a new fixture for each test, so no two tests share a package.
    ScratchPackage folder_;
};

// The one argument reaches UIApplicationMain as received, each byte that is
// not printable ASCII escaped rather than decoded.
TEST_F(ExecutableTest, ArgumentsReachUIApplicationMainUnchanged) {
    // The file name holds a space, double quotes, an apostrophe, a backslash, a two-byte UTF-8
    // sequence and a lone 0xFF byte.
    const auto script = writeScript("my scripts/say \"hi\" it's back\\slash \xC3\x89pisode \xFF.events", "inspect\n");
    // In the trace the backslash is doubled and each non-ASCII byte becomes a lower-case \x
    // escape, while space, quotes and apostrophe pass through.
    const std::string shown = folder().string() + R"(/my scripts/say "hi" it's back\\slash \xc3\x89pisode \xff.events)";
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> expected;
    } cases[] = {
        {{}, {"uikit: UIApplicationMain argc=1 principal=none delegate=AppDelegate"}},
        {{script.string()},
         {"uikit: UIApplicationMain argc=2 principal=none delegate=AppDelegate", "uikit: argv[1] " + shown}},
    };
    for (const auto& [arguments, expected] : cases) {
        SCOPED_TRACE(arguments.size());
        const auto run = runExecutable(arguments);

        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.err, IsEmpty());
        // The argv[0] line goes right after the UIApplicationMain line in both cases, so each case
        // lists only what differs.
        auto lines = expected;
        lines.insert(lines.begin() + 1, std::string("uikit: argv[0] ") + VELMORA_EXECUTABLE);
        EXPECT_THAT(run.linesStartingWith({"uikit: UIApplicationMain", "uikit: argv"}), ElementsAreArray(lines));
        EXPECT_THAT(run.linesStartingWith({"uikit: launch returned"}), ElementsAre("uikit: launch returned true"));
    }
}

// -h and --help print the usage and end; any other option or a second
// argument is refused with the usage on standard error, nothing launched. A
// script whose name starts with '-' is named as ./-name.
TEST_F(ExecutableTest, UsageAndBadArguments) {
    // A script with this name exists, so the only way to reach it is as ./-name.events; as
    // -name.events it is an unknown option.
    const auto script = writeScript("-name.events", "inspect\n");
    const auto usage = [](const ExecutableRun& run) { return run.out + run.err; };
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string out;  // the first line, where usage is on standard output
        std::string err;  // the first line
    } cases[] = {
        {{"--help"}, 0, "usage: velmora [SCRIPT]", ""},
        {{"-h"}, 0, "usage: velmora [SCRIPT]", ""},
        {{"-x"}, 2, "", "velmora: unknown option -x"},
        {{"--help", "--help"}, 2, "", "velmora: one script at most"},
        {{"-\x1B[2J\xC2\x85"}, 2, "", R"(velmora: unknown option -\x1b[2J\xc2\x85)"},
        {{"-name.events"}, 2, "", "velmora: unknown option -name.events"},
        {{"./-name.events", "two"}, 2, "", "velmora: one script at most"},
    };
    for (const auto& [arguments, status, out, err] : cases) {
        SCOPED_TRACE(arguments.front());
        const auto run = runExecutable(arguments);

        EXPECT_EQ(run.status, status);
        // find returns npos when there is no newline, so substr keeps the whole stream, and an
        // empty stream compares as "".
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), out);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), err);
        // The usage appears on one stream or the other in every case, errors included, and names
        // the ./-name form.
        EXPECT_THAT(usage(run), HasSubstr("usage: velmora [SCRIPT]\n"));
        EXPECT_THAT(usage(run), HasSubstr("./-name"));
        EXPECT_FALSE(run.launched());
    }
    // The shell changes into the script's folder so ./-name.events resolves; both paths arrive as
    // $1 and $2, so spaces in them survive.
    const auto run = runProgram({"/bin/sh", "-c", R"(cd "$1" && exec "$2" ./-name.events)", "sh",
                                 script.parent_path().string(), VELMORA_EXECUTABLE});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.lines(), Contains("uikit: argv[1] ./-name.events"));
    // The single chain line, from the script's inspect, shows the script played.
    EXPECT_THAT(run.linesStartingWith({"chain:"}), testing::SizeIs(1));
}

// Exit status 2 for a script that is bad or cannot be read, 1 for a package
// whose built-in bundle cannot be used: one line on standard error, and the
// app never launched.
TEST_F(ExecutableTest, BadScriptOrPackageEndsWithOneErrorLineAndNothingLaunched) {
    // Four packages whose bundle fails differently: missing, a directory, a link to a missing
    // file, and a link to itself.
    std::filesystem::create_directories(folder() / "empty package");
    std::filesystem::create_directories(folder() / "folder bundle" / "main.jsbundle");
    std::filesystem::create_directories(folder() / "dangling");
    std::filesystem::create_symlink("gone.jsbundle", folder() / "dangling" / "main.jsbundle");
    std::filesystem::create_directories(folder() / "loop");
    std::filesystem::create_symlink("main.jsbundle", folder() / "loop" / "main.jsbundle");
    // One byte past DeviceScript::maxBytes; its expected error names 8388608, the same as the
    // endless /dev/zero case, which only the size limit can stop.
    const auto oversized = writeScript("oversized.events", std::string(DeviceScript::maxBytes + 1, '#'));
    // The package folder's name follows the trailing slash in each expected message.
    const auto noBundle = "velmora: fatal: no built-in JavaScript bundle main.jsbundle in " + folder().string() + "/";
    struct Case {
        const char* name;
        std::string text;  // written to NAME.events, unless file names the script
        std::filesystem::path file;
        int status;
        std::string error;  // for status 2, what follows "velmora: SCRIPT:"
    };
    // Columns count from 1: "jump" is four bytes, so the escape is column 5, and "update
    // real.jsbundle" is twenty, so the NUL is column 21. The length argument 26 keeps the embedded
    // NUL in the text. Nesting of 10000 or 20000 brackets passes the 256-level limit. An unknown
    // line is cut to 120 bytes and reported with its full length. The script-error texts start
    // with a space or line number because they follow "velmora: SCRIPT:".
    const Case cases[] = {
        {"bad line after good ones",
         "screen 390 844\nlaunch\ninspect # look\n\nreload now\n",
         {},
         2,
         "5: 'reload' takes no argument"},
        {"bad JSON payload",
         "remote {\"aps\": \n",
         {},
         2,
         "1: bad JSON in payload at column 15: syntax error while parsing value - unexpected end of input; "
         "expected '[', '{', or a literal"},
        {"deep launch options",
         "launch {\"a\": " + std::string(10000, '[') + std::string(10000, ']') + "}\n",
         {},
         2,
         "1: bad JSON in launch options: nested deeper than 256 levels"},
        {"deep payload",
         "inspect\n\nremote {\"a\": " + std::string(20000, '[') + std::string(20000, ']') + "}\n",
         {},
         2,
         "3: bad JSON in payload: nested deeper than 256 levels"},
        {"duplicate key",
         "remote {\"episode\": 1, \"episode\": 2}\n",
         {},
         2,
         "1: bad JSON in payload: duplicate key 'episode'"},
        {"terminal escape",
         "jump\x1B[2J\n",
         {},
         2,
         "1: control byte \\x1b at column 5; a line holds no control bytes but tabs"},
        {"NUL in a path",
         std::string("update real.jsbundle\0junk\n", 26),
         {},
         2,
         "1: control byte \\x00 at column 21; a line holds no control bytes but tabs"},
        {"huge unknown line",
         std::string(1000000, 'x') + "\n",
         {},
         2,
         "1: unknown line '" + std::string(120, 'x') +
             "... [cut: 1000000 bytes in all]'; expected screen, package, "
             "fault, messaging, launch, reload, lock, unlock, update, discard, token, token-error, remote, finish, "
             "present, respond, inspect or orientations"},
        {"quote outside JSON",
         "respond it\"s # note\n",
         {},
         2,
         "1: an action is a plain word of letters, digits, '.', '_' and '-', not 'it\"s'"},
        {"directory", "", folder(), 2, " cannot read the script: Is a directory"},
        {"endless", "", "/dev/zero", 2, " the script is larger than 8388608 bytes"},
        {"oversized", "", oversized, 2, " the script is larger than 8388608 bytes"},
        {"no built-in bundle",
         "package empty package\ninspect\n",
         {},
         1,
         noBundle + "empty package: No such file or directory"},
        {"bundle is a folder", "package folder bundle\ninspect\n", {}, 1, noBundle + "folder bundle: Is a directory"},
        {"bundle is a dangling link",
         "package dangling\ninspect\n",
         {},
         1,
         noBundle + "dangling: a link to nothing: No such file or directory"},
        {"bundle is a link loop",
         "package loop\ninspect\n",
         {},
         1,
         noBundle + "loop: Too many levels of symbolic links"},
    };
    for (const auto& [name, text, file, status, error] : cases) {
        SCOPED_TRACE(name);
        // An empty file means the case's text is written to NAME.events; otherwise the named path
        // is read as it stands.
        const auto script = file.empty() ? writeScript(std::string(name) + ".events", text) : file;

        const auto run = runExecutable({script.string()});

        EXPECT_EQ(run.status, status);
        // Script errors carry the "velmora: SCRIPT:" prefix; package errors at status 1 already
        // hold their whole text.
        EXPECT_EQ(run.err, (status == 2 ? "velmora: " + script.string() + ":" + error : error) + "\n");
        EXPECT_FALSE(run.launched());
        // No component traced anything, not even from the chain, push or notification parts.
        EXPECT_THAT(run.linesStartingWith({"chain:", "push:", "usernotifications:"}), IsEmpty());
        if (status == 2) {
            // Only script errors are held to an empty standard output.
            EXPECT_THAT(run.out, IsEmpty());
        }
    }
}

// A trace that could not be written fails the run, whether it is lost at the
// final flush or while the script still plays.
TEST_F(ExecutableTest, LostTraceEndsWithStatusOne) {
    std::string longScript;
    for (int i = 0; i < 2000; ++i) {
        // Each pair adds a remote notification line and a fetch line, 4000 lines in all, so the
        // trace outgrows what a final flush alone would carry.
        longScript += "remote {\"episode\": 42}\nfinish new-data\n";
    }
    const std::filesystem::path scripts[] = {scenarios() / "demo.events", writeScript("long.events", longScript)};
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        // Standard output goes to /dev/full, where every write fails with "No space left on
        // device".
        const auto run = runExecutable({script.string()}, "/dev/full");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "velmora: cannot write the trace: No space left on device\n");
    }
}

// Memory that runs out, while the script is read or while it plays, ends the
// run with one line on standard error and status 1, and what was traced so
// far goes out in whole lines. The limits sit between what reading this
// script takes and what playing it takes. Sanitizers reserve far more
// address space than the limits allow.
TEST_F(ExecutableTest, OutOfMemoryEndsWithStatusOne) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "sanitizers reserve more address space than the limits";
#endif
    std::string text;
    // 100000 lines of "remote {}\n" make a one-million-byte script.
    for (int i = 0; i < 100000; ++i) {
        text += "remote {}\n";
    }
    const auto script = writeScript("remotes.events", text);
    const struct {
        const char* kibibytes;
        bool played;
    } cases[] = {{"16384", false}, {"36864", true}};
    for (const auto& [kibibytes, played] : cases) {
        SCOPED_TRACE(kibibytes);
        // ulimit -v caps virtual memory in kibibytes and survives exec; shift drops the limit so
        // "$@" is the executable and its script.
        const auto run = runProgram({"/bin/sh", "-c", R"(ulimit -v "$1" && shift && exec "$@")", "sh", kibibytes,
                                     VELMORA_EXECUTABLE, script.string()});

        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "velmora: out of memory\n");
        EXPECT_EQ(run.launched(), played);
        // Whatever was traced before memory ran out ends on a newline, and some trace exists
        // exactly when the script began playing.
        EXPECT_TRUE(run.out.empty() || run.out.ends_with('\n'));
        EXPECT_EQ(run.out.empty(), !played);
    }
}

// Only a relative path needs the working directory, which may have been removed.
TEST_F(ExecutableTest, RemovedWorkingDirectoryMattersOnlyToRelativePaths) {
    const auto gone = folder() / "gone";
    const struct {
        std::string script;
        int status;
        std::string error;
    } cases[] = {
        {(scenarios() / "demo.events").string(), 0, ""},
        {"demo.events", 2, "velmora: demo.events: cannot read the script: No such file or directory\n"},
    };
    for (const auto& [script, status, error] : cases) {
        SCOPED_TRACE(script);
        // Recreated on each pass because the previous run removed it.
        std::filesystem::create_directories(gone);

        // The shell enters the folder and removes it, so the executable starts in a working
        // directory that no longer exists.
        const auto run = runProgram({"/bin/sh", "-c", R"(cd "$1" && rmdir "$1" && shift && exec "$@")", "sh",
                                     gone.string(), VELMORA_EXECUTABLE, script});

        EXPECT_EQ(run.status, status);
        EXPECT_EQ(run.err, error);
        EXPECT_EQ(run.launched(), status == 0);
        if (status == 0) {
            // The built-in bundle is still found beside the executable's absolute path.
            EXPECT_THAT(run.lines(), Contains("jsruntime: bundle location file://" +
                                              (executableFolder() / "main.jsbundle").string()));
        }
    }
}

bool printable(std::string_view line) {
    // With a signed char, bytes at or above 0x80 are negative and fail the first test; with an
    // unsigned char they fail the second, so any non-ASCII byte is rejected either way.
    return std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// Every line of both streams is printable ASCII, and each line of the trace
// is one event, "component: what happened": none is forged.
void expectOneEventAPrintableLine(const ExecutableRun& run) {
    for (const auto* stream : {&run.out, &run.err}) {
        // A stream is empty or ends with a newline, so the last line has a terminator.
        EXPECT_TRUE(stream->empty() || stream->ends_with('\n'));
        std::size_t start = 0;
        while (start < stream->size()) {
            const auto end = stream->find('\n', start);
            const auto line = std::string_view(*stream).substr(start, end - start);
            EXPECT_TRUE(printable(line)) << ::testing::PrintToString(std::string(line));
            start = end + 1;
        }
    }
    for (const auto& line : run.lines()) {
        // The component is one or more lower-case letters before the first ": ".
        const auto colon = line.find(": ");
        EXPECT_TRUE(colon != std::string::npos && colon > 0 &&
                    std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon),
                                [](char c) { return c >= 'a' && c <= 'z'; }))
            << line;
    }
    // No script in these runs sends a token, so such a line could only come from the injected text
    // breaking out onto a line of its own.
    EXPECT_THAT(run.linesStartingWith({"push: device token"}), IsEmpty());
}

// Hostile bytes from outside, in every field the device prints: the script's
// folder (in update, package and bundle paths and error messages), words of
// the script, payload strings, the arguments.
TEST_F(ExecutableTest, WhatComesFromOutsideIsPrintedOneEventAPrintableLine) {
    // Control bytes, non-ASCII UTF-8 sequences, bytes that are not valid UTF-8, and a backslash,
    // which an escaper must escape as well.
    const std::string hostile[] = {"\n", "\x1B[2J", "\xC2\x9B", "\xC2\x85", "\x7F", "\xE2\x80\xA8", "\xFF\xFE", "\\"};
    const auto builtIn = executableFolder() / "main.jsbundle";
    for (const auto& bytes : hostile) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        // forged is "x", the bytes, "push: device token 32 bytes", the bytes: if the bytes ended a
        // line, the middle would read as a trace event of its own.
        auto forged = "x" + bytes;
        forged.append("push: device token 32 bytes").append(bytes);
        // Words of a script may not hold control bytes, as the terminal-escape case above shows,
        // so for those bytes the word drops them while forged still carries them in folder names
        // and JSON.
        const bool fitsALine =
            std::none_of(bytes.begin(), bytes.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
        const auto word = "x" + (fitsALine ? bytes : "");
        const auto json = nlohmann::json(forged).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
        // A folder named by forged puts the hostile bytes into every path the device prints.
        const auto dir = folder() / forged;
        std::filesystem::create_directories(dir / ("pkg" + word));
        std::filesystem::create_directories(dir / "empty");
        std::filesystem::copy_file(builtIn, dir / ("pkg" + word) / "main.jsbundle");
        std::filesystem::copy_file(builtIn, dir / ("b" + word + ".jsbundle"));
        std::string text = "package pkg" + word;
        text.append("\nlaunch {\"k\": ").append(json).append("}\nupdate b").append(word).append(".jsbundle\nreload\n");
        text.append("token-error ").append(word).append(" 7 ").append(word).append("\n");
        text.append("remote {\"s\": ").append(json).append("}\n");
        text.append("present {\"title\": ").append(json).append(R"(, "payload": {"s": )").append(json).append("}}\n");
        text.append("respond open {\"body\": ").append(json).append("}\ninspect\n");
        // writeScript takes names relative to the package, so the folder is made relative again.
        const auto play = writeScript(dir.lexically_relative(folder()) / "play.events", text);
        const auto noBundle = writeScript(dir.lexically_relative(folder()) / "none.events", "package empty\n");
        const auto bad = writeScript(dir.lexically_relative(folder()) / "bad.events", "jump" + word + "\n");
        const struct {
            std::vector<std::string> arguments;
            int status;
        } runs[] = {
            {{play.string()}, 0}, {{noBundle.string()}, 1},     {{bad.string()}, 2},
            {{"-" + forged}, 2},  {{play.string(), forged}, 2}, {{(dir / "gone.events").string()}, 2},
        };
        for (const auto& [arguments, status] : runs) {
            SCOPED_TRACE(::testing::PrintToString(arguments));
            const auto run = runExecutable(arguments);
            EXPECT_EQ(run.status, status) << run.err;
            expectOneEventAPrintableLine(run);
        }
    }
}

// The inspect probe shows the screen as the shortest text that reads back
// as exactly the same number.
TEST_F(ExecutableTest, InspectShowsTheScreenExactly) {
    const struct {
        const char* screen;
        const char* window;
    } cases[] = {
        {"1234.5678 844", "0,0,1234.5678,844"},
        {"0.1 99999.99999", "0,0,0.1,99999.99999"},
        {"1e3 390.0000001", "0,0,1000,390.0000001"},
    };
    for (const auto& [screen, window] : cases) {
        SCOPED_TRACE(screen);
        const auto run = runExecutable({writeScript("screen.events", std::string("screen ") + screen + "\ninspect\n")});

        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.linesStartingWith({"chain:"}),
                    ElementsAre(::testing::StartsWith(std::string("chain: window=") + window + " ")));
    }
}

TEST_F(ExecutableTest, DemoPlays) {
    const auto demo = scenarios() / "demo.events";
    const auto builtIn = "jsruntime: bundle location file://" + (executableFolder() / "main.jsbundle").string();
    const auto update = "jsruntime: bundle location file://" +
                        (scenarios() / "bundles" / "update-1.jsbundle").lexically_normal().string();

    const std::string chain =
        "chain: window=0,0,390,844 key=yes visible=yes rootViewController=HomeIndicatorViewController view=JSRootView "
        "module=Velmora background=black bridge=yes";

    const auto run = runExecutable({demo.string()});

    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.err, IsEmpty());
    // Only lines with the prefixes below are compared, so other trace lines may come between them,
    // but these must appear in this order.
    const std::vector<std::string> expected = {
        "uikit: UIApplicationMain argc=2 principal=none delegate=AppDelegate",
        std::string("uikit: argv[0] ") + VELMORA_EXECUTABLE,
        "uikit: argv[1] " + demo.string(),
        builtIn,
        "uikit: launch returned true",
        chain,
        "orientations: 30",
        "orientations: 2",
        builtIn,
        "orientations: 2",
        update,
        builtIn,
        "push: device token 32 bytes",
        "push: registration failed NSCocoaErrorDomain 3010",
        R"(push: remote notification {"aps":{"content-available":1},"episode":42})",
        "uikit: fetch completed new-data",
        "usernotifications: presentation options 7",
        R"(push: notification response default {"episode":42})",
        "usernotifications: response completed",
    };
    EXPECT_THAT(run.linesStartingWith({"uikit: UIApplicationMain", "uikit: argv", "jsruntime: bundle location",
                                       "uikit: launch returned", "chain:", "orientations:", "push: device token",
                                       "push: registration failed", "push: remote notification",
                                       "uikit: fetch completed", "usernotifications: presentation options",
                                       "push: notification response", "usernotifications: response completed"}),
                ElementsAreArray(expected));
    // The demo's token must not appear in the trace; the trace gives only its length.
    expectTokenNowhere(
        run, {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f, 0x60, 0x71, 0x82, 0x93, 0xa4, 0xb5, 0xc6, 0xd7, 0xe8, 0xf9,
              0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f, 0x60, 0x71, 0x82, 0x93, 0xa4, 0xb5, 0xc6, 0xd7, 0xe8, 0xf9});
}

TEST_F(ExecutableTest, PushScriptTracesWithoutTheTokenBytes) {
    const std::vector<std::uint8_t> token = {0x5a, 0xf0, 0x0d, 0xc0, 0xff, 0xee, 0x12, 0x34, 0x56, 0x78, 0x9a,
                                             0xbc, 0xde, 0xf0, 0x42, 0x17, 0x99, 0x88, 0x77, 0x66, 0x55, 0x44,
                                             0x33, 0x22, 0xab, 0xcd, 0xef, 0x01, 0x23, 0x45, 0x67, 0x89};
    // The same token goes in once as upper-case hex and once as lower-case, and each is traced
    // only as "32 bytes".
    std::string upperHex = lowerHex(token);
    std::transform(upperHex.begin(), upperHex.end(), upperHex.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The expected trace is the same whether messaging is on or off.
    for (const auto* messaging : {"", "messaging off\n"}) {
        SCOPED_TRACE(messaging);
        const auto script = writeScript(
            "push.events", std::string(messaging) + "token " + upperHex +
                               "\n"
                               "token " +
                               lowerHex(token) +
                               "\n"
                               "token-error NSCocoaErrorDomain 3010 remote notifications are not supported\n"
                               "token-error com.velmora.push -7\n"
                               "remote {\"aps\": {\"content-available\": 1}, \"episode\": 42}\n"
                               "remote {}\n"
                               "finish new-data\n"
                               "finish failed\n"
                               "finish no-data\n");

        const auto run = runExecutable({script.string()});

        EXPECT_EQ(run.status, 0);
        EXPECT_THAT(run.err, IsEmpty());
        // Three finishes follow only two remotes, so only two fetch lines are expected, and no
        // "uikit: error:" line arises for the third.
        EXPECT_THAT(run.linesStartingWith({"push: device token", "push: registration failed",
                                           "push: remote notification", "uikit: fetch completed", "uikit: error:"}),
                    ElementsAre("push: device token 32 bytes", "push: device token 32 bytes",
                                "push: registration failed NSCocoaErrorDomain 3010",
                                "push: registration failed com.velmora.push -7",
                                R"(push: remote notification {"aps":{"content-available":1},"episode":42})",
                                "push: remote notification {}", "uikit: fetch completed new-data",
                                "uikit: fetch completed failed"));
        expectTokenNowhere(run, token);
    }
}

TEST_F(ExecutableTest, PresentAndRespondScriptTraces) {
    for (const auto* messaging : {"", "messaging off\n"}) {
        SCOPED_TRACE(messaging);
        // A respond without its own notification answers the last one presented, which gives
        // {"episode":42} and then {}; open-episode brings its own payload, so 41 is traced.
        const auto script =
            writeScript("notifications.events",
                        std::string(messaging) +
                            "present {\"title\": \"New episode\", \"body\": \"Episode 42 is out\", \"category\": "
                            "\"episode\", \"payload\": {\"episode\": 42}}\n"
                            "respond default\n"
                            "present {}\n"
                            "respond dismiss\n"
                            "respond open-episode {\"title\": \"Old episode\", \"payload\": {\"episode\": 41}}\n");

        const auto run = runExecutable({script.string()});

        EXPECT_EQ(run.status, 0);
        EXPECT_THAT(run.err, IsEmpty());
        EXPECT_THAT(run.linesStartingWith({"usernotifications: presentation options", "push: notification response",
                                           "usernotifications: response completed"}),
                    ElementsAre("usernotifications: presentation options 7",
                                R"(push: notification response default {"episode":42})",
                                "usernotifications: response completed", "usernotifications: presentation options 7",
                                "push: notification response dismiss {}", "usernotifications: response completed",
                                R"(push: notification response open-episode {"episode":41})",
                                "usernotifications: response completed"));
    }
}

std::vector<std::filesystem::path> scenarioScripts() {
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(scenarios())) {
        if (entry.path().extension() == ".events") {
            scripts.push_back(entry.path());
        }
    }
    // Sorted so the scenarios play in the same order on every filesystem.
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

TEST_F(ExecutableTest, EveryScenarioPlaysToTheEnd) {
    const auto scripts = scenarioScripts();
    // Without this guard an empty scenarios folder would pass with nothing checked.
    ASSERT_FALSE(scripts.empty());
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        const auto run = runExecutable({script.string()});
        EXPECT_EQ(run.status, 0);
        EXPECT_THAT(run.err, IsEmpty());
        EXPECT_TRUE(run.launched());
        // A trace line containing ": error: " would mean some event of the scenario failed even
        // though the run exited with 0.
        EXPECT_THAT(run.out, Not(HasSubstr(": error: ")));
    }
}

// Together the scenarios reach every event, every fault, every setting and
// every orientation a script can name.
TEST_F(ExecutableTest, ScenariosCoverEveryDeviceLine) {
    std::set<std::size_t> events;
    std::set<PlatformFault> faults;
    std::set<OrientationLock::Orientation> locks;
    bool messagingOff = false;
    bool otherScreen = false;
    bool package = false;
    bool launchOptions = false;
    bool respondWithNotification = false;
    bool respondToLastPresented = false;
    for (const auto& file : scenarioScripts()) {
        const auto script = DeviceScript::load(file);
        faults.insert(script.settings.faults.begin(), script.settings.faults.end());
        messagingOff = messagingOff || !script.settings.messaging;
        // Any size other than 390 by 844, the size the demo's chain line shows.
        otherScreen = otherScreen || script.settings.screen.width != 390 || script.settings.screen.height != 844;
        package = package || script.settings.package.has_value();
        launchOptions = launchOptions || script.launchOptions != nullptr;
        for (const auto& event : script.events) {
            // Variant indices stand for event kinds, so the set's size counts the kinds that
            // appear in at least one scenario.
            events.insert(event.action.index());
            if (const auto* lock = std::get_if<device_event::Lock>(&event.action)) {
                locks.insert(lock->orientation);
            }
            if (const auto* respond = std::get_if<device_event::Respond>(&event.action)) {
                respondWithNotification = respondWithNotification || respond->notification != nullptr;
                // A respond without a notification answers the last one presented; scenarios must
                // use both forms.
                respondToLastPresented = respondToLastPresented || !respond->notification;
            }
        }
    }
    // Each alternative of DeviceEvent::Action, each fault word and each orientation word must
    // appear in some scenario.
    EXPECT_EQ(events.size(), std::variant_size_v<DeviceEvent::Action>);
    EXPECT_EQ(faults.size(), faultWords.size());
    EXPECT_EQ(locks.size(), orientationWords.size());
    EXPECT_TRUE(messagingOff);
    EXPECT_TRUE(otherScreen);
    EXPECT_TRUE(package);
    EXPECT_TRUE(launchOptions);
    EXPECT_TRUE(respondWithNotification);
    EXPECT_TRUE(respondToLastPresented);
}

}  // namespace
