#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/DeviceScript.h"
#include "support/DeviceFixture.h"

namespace {

using ::testing::ElementsAreArray;

const std::filesystem::path scriptFile = "/scripts/day.events";

// "LINE what" for the events of the main road; the rest are "LINE other".
std::string describe(const DeviceEvent& event) {
    using namespace device_event;
    const auto what = std::visit(
        [](const auto& action) -> std::string {
            using Action = std::decay_t<decltype(action)>;
            if constexpr (std::is_same_v<Action, Lock>) {
                return "lock " + std::to_string(OrientationLock::maskOf(action.orientation));
            } else if constexpr (std::is_same_v<Action, Update>) {
                return "update " + action.bundleFile.string();
            } else if constexpr (std::is_same_v<Action, Reload>) {
                return "reload";
            } else if constexpr (std::is_same_v<Action, Unlock>) {
                return "unlock";
            } else if constexpr (std::is_same_v<Action, Discard>) {
                return "discard";
            } else if constexpr (std::is_same_v<Action, Inspect>) {
                return "inspect";
            } else if constexpr (std::is_same_v<Action, Orientations>) {
                return "orientations";
            } else {
                return "other";
            }
        },
        event.action);
    return std::to_string(event.line) + " " + what;
}

// The error a script raises, or "accepted".
template <class Read>
std::string errorOf(const Read& read) {
    try {
        read();
    } catch (const DeviceScriptError& error) {
        return error.what();
    }
    return "accepted";
}

std::vector<std::string> describe(const std::vector<DeviceEvent>& events) {
    std::vector<std::string> described;
    described.reserve(events.size());
    for (const auto& event : events) {
        described.push_back(describe(event));
    }
    return described;
}

TEST(DeviceScriptTest, GoodSettings) {
    const struct {
        const char* text;
        CGSize screen;
        std::vector<PlatformFault> faults;
        bool messaging;
        std::optional<nlohmann::json> launchOptions;
    } cases[] = {
        {"", {390, 844}, {}, true, std::nullopt},
        {"# only a comment\n\n   # an indented one\n", {390, 844}, {}, true, std::nullopt},
        {"screen 1024 1366", {1024, 1366}, {}, true, std::nullopt},
        {"  screen\t320.5 568  \r\n", {320.5, 568}, {}, true, std::nullopt},
        {"fault window\nfault audio-refuses",
         {390, 844},
         {PlatformFault::window, PlatformFault::audioRefuses},
         true,
         std::nullopt},
        {"messaging off", {390, 844}, {}, false, std::nullopt},
        {"messaging off\nmessaging on", {390, 844}, {}, true, std::nullopt},
        {"launch", {390, 844}, {}, true, std::nullopt},
        {R"(launch {"UIApplicationLaunchOptionsURLKey": "velmora://episode/42#t=10"}  # a tapped link)",
         {390, 844},
         {},
         true,
         nlohmann::json{{"UIApplicationLaunchOptionsURLKey", "velmora://episode/42#t=10"}}},
        {R"(launch {"alert": "a \" #quoted"})", {390, 844}, {}, true, nlohmann::json{{"alert", "a \" #quoted"}}},
        {R"(launch {"alert": "a\\"} # a note)", {390, 844}, {}, true, nlohmann::json{{"alert", "a\\"}}},
    };
    for (const auto& [text, screen, faults, messaging, launchOptions] : cases) {
        SCOPED_TRACE(text);
        try {
            const auto script = DeviceScript::parse(text, scriptFile);
            EXPECT_EQ(script.settings.screen, screen);
            EXPECT_EQ(script.settings.faults, faults);
            EXPECT_EQ(script.settings.messaging, messaging);
            EXPECT_EQ(script.launchOptions, launchOptions);
            EXPECT_TRUE(script.events.empty());
        } catch (const DeviceScriptError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST(DeviceScriptTest, GoodEventsKeepTheirLineNumbers) {
    const struct {
        const char* text;
        std::vector<std::string> events;
    } cases[] = {
        {"reload\nunlock\ndiscard\ninspect\norientations",
         {"1 reload", "2 unlock", "3 discard", "4 inspect", "5 orientations"}},
        {"# a day\n\nlaunch\n\n# look\ninspect # the chain\n", {"6 inspect"}},
        {"screen 390 844\r\nreload\r\n", {"2 reload"}},
        {"lock portrait\nlock portrait-upside-down\nlock landscape\nlock landscape-left\nlock landscape-right\n"
         "lock all-but-upside-down",
         {"1 lock 2", "2 lock 4", "3 lock 24", "4 lock 16", "5 lock 8", "6 lock 26"}},
    };
    for (const auto& [text, events] : cases) {
        SCOPED_TRACE(text);
        try {
            EXPECT_THAT(describe(DeviceScript::parse(text, scriptFile).events), ElementsAreArray(events));
        } catch (const DeviceScriptError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST(DeviceScriptTest, BadLinesNameFileAndLine) {
    // Every case follows these three lines, so its first line is line 4.
    const std::string prefix = "# a day on the device\n\nscreen 390 844\n";
    const std::string lengths = "screen takes a width and a height in points, each above 0 and at most 100000";
    const struct {
        std::string text;
        int line;
        std::string reason;
    } cases[] = {
        {"screen 0 844", 1, lengths},
        {"screen 390", 1, lengths},
        {"screen 390 844 2", 1, lengths},
        {"screen 100001 844", 1, lengths},
        {"screen nan 844", 1, lengths},
        {"fault volcano", 1, "unknown fault 'volcano'"},
        {"messaging maybe", 1, "messaging takes 'on' or 'off'"},
        {"launch [1, 2]", 1, "launch options must be a JSON object"},
        {"launch {\"alert\": 1", 1, "bad JSON in launch options"},
        {R"(launch {"alert": "a" # "})", 1, "bad JSON in launch options"},
        {"launch\nlaunch", 2, "the app is launched once, before its first event"},
        {"inspect\nlaunch", 2, "the app is launched once, before its first event"},
        {"launch\nscreen 390 844", 2, "'screen' is a setting and must come before launch"},
        {"reload\nfault window", 2, "'fault' is a setting and must come before launch"},
        {"launch\n\nmessaging off", 3, "'messaging' is a setting and must come before launch"},
        {"inspect\npackage /", 2, "'package' is a setting and must come before launch"},
        {"lock sideways", 1, "unknown orientation 'sideways'"},
        {"lock", 1, "unknown orientation ''"},
        {"reload now", 1, "'reload' takes no argument"},
        {"unlock all", 1, "'unlock' takes no argument"},
        {"jump", 1, "unknown line 'jump'"},
        {"update", 1, "missing bundle file"},
        {"update gone.jsbundle", 1, "no bundle file /scripts/gone.jsbundle"},
        {"package", 1, "missing package folder"},
        {"package nowhere", 1, "no package folder /scripts/nowhere"},
    };
    for (const auto& [text, line, reason] : cases) {
        const std::string script = prefix + text;
        EXPECT_EQ(errorOf([&] { DeviceScript::parse(script, scriptFile); }),
                  scriptFile.string() + ":" + std::to_string(3 + line) + ": " + reason)
            << text;
    }
}

using DeviceScriptFileTest = DeviceFixture;

TEST_F(DeviceScriptFileTest, PathsAreRelativeToTheScript) {
    std::filesystem::create_directories(package() / "scripts");
    std::filesystem::create_directories(package() / "bundles");
    std::filesystem::create_directories(package() / "app");
    writeFile("bundles/update-1.jsbundle", "");
    writeFile("scripts/update-2.jsbundle", "");
    const auto script =
        writeFile("scripts/day.events",
                  "package ../app\nlaunch\nupdate ../bundles/update-1.jsbundle\nupdate update-2.jsbundle\n");

    const auto loaded = DeviceScript::load(script);

    EXPECT_EQ(loaded.settings.package, (package() / "app").lexically_normal());
    EXPECT_THAT(
        describe(loaded.events),
        ElementsAreArray({"3 update " + (package() / "bundles/update-1.jsbundle").lexically_normal().string(),
                          "4 update " + (package() / "scripts/update-2.jsbundle").lexically_normal().string()}));
}

TEST_F(DeviceScriptFileTest, MissingFilesAndFoldersAreErrors) {
    std::filesystem::create_directories(package() / "scripts");
    std::filesystem::create_directories(package() / "bundles");
    const auto folder = (package() / "scripts").lexically_normal();
    const auto script = (folder / "day.events").string();
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"launch\nupdate ../bundles/none.jsbundle",
         script + ":2: no bundle file " + (package() / "bundles/none.jsbundle").lexically_normal().string()},
        {"launch\nupdate ../bundles",
         script + ":2: no bundle file " + (package() / "bundles").lexically_normal().string()},
        {"package ../app", script + ":1: no package folder " + (package() / "app").lexically_normal().string()},
        {"package day.events", script + ":1: no package folder " + script},
    };
    for (const auto& [text, error] : cases) {
        writeFile("scripts/day.events", text);
        EXPECT_EQ(errorOf([&] { DeviceScript::load(script); }), error) << text;
    }

    const auto missing = (folder / "missing.events").string();
    EXPECT_EQ(errorOf([&] { DeviceScript::load(missing); }), missing + ":0: cannot read the script");
}

}  // namespace
