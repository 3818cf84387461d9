// UIKit declares UIApplicationMain; on this device the device defines it: it
// reads the device script named by the one argument, boots and launches the
// application, plays the script and ends the application when it ends.

#include "uikit/UIApplicationMain.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "device/Device.h"
#include "foundation/Escaped.h"
#include "foundation/Trace.h"
#include "jsruntime/JSRuntimeFatalError.h"
#include "script/DeviceScript.h"

namespace {

constexpr std::string_view usage =
    "usage: velmora [SCRIPT]\n"
    "Launches the app on the simulated device and plays SCRIPT, a device script\n"
    "of one event a line (README.md, \"Running a device script\"); without it the\n"
    "app launches and the run ends. Give a script named -name as ./-name.\n"
    "Exit status: 0 played to the end; 1 the app or its trace failed, or memory\n"
    "ran out; 2 a bad argument or a bad script, nothing launched.\n";

constexpr int badUsage = 2;

// The script the arguments name, none for no script; the exit status instead
// when the run ends here (usage asked for, or a bad argument).
struct Arguments {
    std::optional<std::string_view> script;
    std::optional<int> status;
};

Arguments readArguments(int argc, char* argv[]) {
    if (argc > 2) {
        std::cerr << "velmora: one script at most\n" << usage;
        return {std::nullopt, badUsage};
    }
    if (argc < 2) {
        return {};
    }
    const std::string_view argument = argv[1];
    if (argument == "-h" || argument == "--help") {
        std::cout << usage;
        return {std::nullopt, std::cout.flush() ? 0 : 1};
    }
    if (argument.starts_with('-')) {
        std::cerr << "velmora: unknown option " << escaped(argument) << '\n' << usage;
        return {std::nullopt, badUsage};
    }
    return {argument, std::nullopt};
}

// The trace is what a run gives its reader: a line that could not be written
// fails the run. Why, in the system's words; none when all of it went out.
// A write that failed earlier left its reason in errorSeen.
std::optional<std::string> traceLoss(int errorSeen) {
    errno = 0;
    if (std::cout.flush() && std::fflush(stdout) == 0) {
        return std::nullopt;
    }
    const int error = errno != 0 ? errno : errorSeen;
    return std::generic_category().message(error != 0 ? error : EIO);
}

void traceHandOver(int argc, char* argv[], const std::shared_ptr<NSString>& principalClassName,
                   const std::shared_ptr<NSString>& delegateClassName) {
    Trace::line("uikit", "UIApplicationMain argc=" + std::to_string(argc) +
                             " principal=" + (principalClassName ? principalClassName->UTF8String() : "none") +
                             " delegate=" + (delegateClassName ? delegateClassName->UTF8String() : "none"));
    for (int i = 0; i < argc; ++i) {
        Trace::line("uikit", "argv[" + std::to_string(i) + "] " + escaped(argv[i]));
    }
}

// The script is played up: each event lets go of its payload as it plays,
// so that what playing adds replaces the script in memory instead of adding to it.
int play(DeviceScript& script, int& errorSeen, const std::shared_ptr<NSString>& principalClassName,
         const std::shared_ptr<NSString>& delegateClassName) {
    try {
        Device device(script.settings);
        device.boot(principalClassName, delegateClassName);
        device.launch(script.launchOptions);
        for (auto& event : script.events) {
            if (!std::cout) {
                errorSeen = errno;
                break;
            }
            device.perform(std::move(event));
        }
    } catch (const JSRuntimeFatalError& error) {
        std::cout.flush();
        std::cerr << "velmora: fatal: " << error.what() << '\n';
        return 1;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "velmora: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

int run(int argc, char* argv[], const std::shared_ptr<NSString>& principalClassName,
        const std::shared_ptr<NSString>& delegateClassName) {
    const auto arguments = readArguments(argc, argv);
    if (arguments.status) {
        return *arguments.status;
    }
    DeviceScript script;
    try {
        if (arguments.script) {
            script = DeviceScript::load(*arguments.script);
        }
    } catch (const DeviceScriptError& error) {
        std::cerr << "velmora: " << error.what() << '\n';
        return badUsage;
    }
    traceHandOver(argc, argv, principalClassName, delegateClassName);
    int errorSeen = 0;
    if (const int status = play(script, errorSeen, principalClassName, delegateClassName); status != 0) {
        return status;
    }
    if (const auto loss = traceLoss(errorSeen)) {
        std::cerr << "velmora: cannot write the trace: " << *loss << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int UIApplicationMain(int argc, char* argv[], const std::shared_ptr<NSString>& principalClassName,
                      const std::shared_ptr<NSString>& delegateClassName) {
    try {
        return run(argc, argv, principalClassName, delegateClassName);
    } catch (const std::bad_alloc&) {
        // Nothing here may allocate: the trace so far goes out, then one fixed line.
        std::cout.flush();
        std::cerr << "velmora: out of memory\n";
        return 1;
    }
}
