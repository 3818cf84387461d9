#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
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

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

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
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// No four bytes of the token in a row, in hex of either case, anywhere.
void expectTokenNowhere(const ExecutableRun& run, const std::vector<std::uint8_t>& token) {
    const auto output = lowered(run.out + run.err);
    const auto hex = lowerHex(token);
    for (std::size_t start = 0; start + 8 <= hex.size(); start += 2) {
        EXPECT_EQ(output.find(hex.substr(start, 8)), std::string::npos) << "token bytes at " << start / 2;
    }
}

std::filesystem::path executableFolder() {
    return std::filesystem::canonical(VELMORA_EXECUTABLE).parent_path();
}

std::filesystem::path scenarios() {
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "scenarios";
}

class ExecutableTest : public ::testing::Test {
protected:
    ExecutableTest() {
        static std::atomic<int> counter{0};
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~ExecutableTest() override { std::filesystem::remove_all(folder_); }

public:
    ExecutableTest(const ExecutableTest&) = delete;
    ExecutableTest& operator=(const ExecutableTest&) = delete;
    ExecutableTest(ExecutableTest&&) = delete;
    ExecutableTest& operator=(ExecutableTest&&) = delete;

protected:
    [[nodiscard]] std::filesystem::path writeScript(const std::filesystem::path& name, const std::string& text) const {
        auto file = folder_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

TEST_F(ExecutableTest, ArgumentsReachUIApplicationMainUnchanged) {
    const auto script = writeScript("my scripts/say \"hi\" it's.events", "inspect\n");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {script.string()},
        {script.string(), "one", "two", "three"},
        {script.string(), "with space", "say \"hi\"", "it's", "", "--flag=a b", "back\\slash", "Épisode ✓"},
    };
    for (const auto& arguments : cases) {
        const auto run = runExecutable(arguments);
        std::vector<std::string> argv{VELMORA_EXECUTABLE};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        SCOPED_TRACE(nlohmann::json(argv).dump());

        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.err, IsEmpty());
        EXPECT_THAT(run.linesStartingWith({"uikit: UIApplicationMain", "uikit: argv"}),
                    ElementsAre("uikit: UIApplicationMain argc=" + std::to_string(argv.size()) +
                                    " principal=none delegate=AppDelegate",
                                "uikit: argv " + nlohmann::json(argv).dump()));
        EXPECT_THAT(run.linesStartingWith({"uikit: launch returned"}), ElementsAre("uikit: launch returned true"));
    }
}

// Exit status 2 for a script that is bad or cannot be read, 1 for a package
// whose built-in bundle cannot be used: one line on standard error, and the
// app never launched.
TEST_F(ExecutableTest, BadScriptOrPackageEndsWithOneErrorLineAndNothingLaunched) {
    std::filesystem::create_directories(folder() / "empty package");
    std::filesystem::create_directories(folder() / "folder bundle" / "main.jsbundle");
    std::filesystem::create_directories(folder() / "dangling");
    std::filesystem::create_symlink("gone.jsbundle", folder() / "dangling" / "main.jsbundle");
    std::filesystem::create_directories(folder() / "loop");
    std::filesystem::create_symlink("main.jsbundle", folder() / "loop" / "main.jsbundle");
    const auto oversized = writeScript("oversized.events", std::string(DeviceScript::maxBytes + 1, '#'));
    const auto noBundle = "velmora: fatal: no built-in JavaScript bundle main.jsbundle in " + folder().string() + "/";
    struct Case {
        const char* name;
        std::string text;  // written to NAME.events, unless file names the script
        std::filesystem::path file;
        int status;
        std::string error;  // for status 2, what follows "velmora: SCRIPT:"
    };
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
        const auto script = file.empty() ? writeScript(std::string(name) + ".events", text) : file;

        const auto run = runExecutable({script.string()});

        EXPECT_EQ(run.status, status);
        EXPECT_EQ(run.err, (status == 2 ? "velmora: " + script.string() + ":" + error : error) + "\n");
        EXPECT_FALSE(run.launched());
        EXPECT_THAT(run.linesStartingWith({"chain:", "push:", "usernotifications:"}), IsEmpty());
        if (status == 2) {
            EXPECT_THAT(run.linesStartingWith({"jsruntime:"}), IsEmpty());
        }
    }
}

// A trace that could not be written fails the run, whether it is lost at the
// final flush or while the script still plays.
TEST_F(ExecutableTest, LostTraceEndsWithStatusOne) {
    std::string longScript;
    for (int i = 0; i < 2000; ++i) {
        longScript += "remote {\"episode\": 42}\nfinish new-data\n";
    }
    const std::filesystem::path scripts[] = {scenarios() / "demo.events", writeScript("long.events", longScript)};
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        const auto run = runExecutable({script.string()}, "/dev/full");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "velmora: cannot write the trace: No space left on device\n");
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
        std::filesystem::create_directories(gone);

        const auto run = runProgram({"/bin/sh", "-c", R"(cd "$1" && rmdir "$1" && shift && exec "$@")", "sh",
                                     gone.string(), VELMORA_EXECUTABLE, script});

        EXPECT_EQ(run.status, status);
        EXPECT_EQ(run.err, error);
        EXPECT_EQ(run.launched(), status == 0);
        if (status == 0) {
            EXPECT_THAT(run.lines(), Contains("jsruntime: bundle location file://" +
                                              (executableFolder() / "main.jsbundle").string()));
        }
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
    const std::vector<std::string> expected = {
        "uikit: UIApplicationMain argc=2 principal=none delegate=AppDelegate",
        "uikit: argv " + nlohmann::json::array({VELMORA_EXECUTABLE, demo.string()}).dump(),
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
        "push: notification response default",
        "usernotifications: response completed",
    };
    EXPECT_THAT(run.linesStartingWith({"uikit: UIApplicationMain", "uikit: argv", "jsruntime: bundle location",
                                       "uikit: launch returned", "chain:", "orientations:", "push: device token",
                                       "push: registration failed", "push: remote notification",
                                       "uikit: fetch completed", "usernotifications: presentation options",
                                       "push: notification response", "usernotifications: response completed"}),
                ElementsAreArray(expected));
    expectTokenNowhere(
        run, {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f, 0x60, 0x71, 0x82, 0x93, 0xa4, 0xb5, 0xc6, 0xd7, 0xe8, 0xf9,
              0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f, 0x60, 0x71, 0x82, 0x93, 0xa4, 0xb5, 0xc6, 0xd7, 0xe8, 0xf9});
}

TEST_F(ExecutableTest, PushScriptTracesWithoutTheTokenBytes) {
    const std::vector<std::uint8_t> token = {0x5a, 0xf0, 0x0d, 0xc0, 0xff, 0xee, 0x12, 0x34, 0x56, 0x78, 0x9a,
                                             0xbc, 0xde, 0xf0, 0x42, 0x17, 0x99, 0x88, 0x77, 0x66, 0x55, 0x44,
                                             0x33, 0x22, 0xab, 0xcd, 0xef, 0x01, 0x23, 0x45, 0x67, 0x89};
    std::string upperHex = lowerHex(token);
    std::transform(upperHex.begin(), upperHex.end(), upperHex.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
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
                    ElementsAre("usernotifications: presentation options 7", "push: notification response default",
                                "usernotifications: response completed", "usernotifications: presentation options 7",
                                "push: notification response dismiss", "usernotifications: response completed",
                                "push: notification response open-episode", "usernotifications: response completed"));
    }
}

std::vector<std::filesystem::path> scenarioScripts() {
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(scenarios())) {
        if (entry.path().extension() == ".events") {
            scripts.push_back(entry.path());
        }
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

TEST_F(ExecutableTest, EveryScenarioPlaysToTheEnd) {
    const auto scripts = scenarioScripts();
    ASSERT_FALSE(scripts.empty());
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        const auto run = runExecutable({script.string()});
        EXPECT_EQ(run.status, 0);
        EXPECT_THAT(run.err, IsEmpty());
        EXPECT_TRUE(run.launched());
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
        otherScreen = otherScreen || script.settings.screen.width != 390 || script.settings.screen.height != 844;
        package = package || script.settings.package.has_value();
        launchOptions = launchOptions || script.launchOptions.has_value();
        for (const auto& event : script.events) {
            events.insert(event.action.index());
            if (const auto* lock = std::get_if<device_event::Lock>(&event.action)) {
                locks.insert(lock->orientation);
            }
            if (const auto* respond = std::get_if<device_event::Respond>(&event.action)) {
                respondWithNotification = respondWithNotification || respond->notification.has_value();
                respondToLastPresented = respondToLastPresented || !respond->notification.has_value();
            }
        }
    }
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
