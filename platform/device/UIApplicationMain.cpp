// UIKit declares UIApplicationMain; on this device the device defines it: it
// reads the device script named by the first argument, boots and launches the
// application, plays the script and ends the application when it ends.

#include "uikit/UIApplicationMain.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "device/DescribeJSON.h"
#include "device/Device.h"
#include "device/DeviceScript.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/NSDictionary.h"
#include "foundation/Trace.h"
#include "jsruntime/JSRuntimeFatalError.h"

namespace {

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

}  // namespace

int UIApplicationMain(int argc, char* argv[], const std::shared_ptr<NSString>& principalClassName,
                      const std::shared_ptr<NSString>& delegateClassName) {
    auto arguments = nlohmann::json::array();
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(argv[i]);
    }
    Trace::line("uikit", "UIApplicationMain argc=" + std::to_string(argc) +
                             " principal=" + (principalClassName ? principalClassName->UTF8String() : "none") +
                             " delegate=" + (delegateClassName ? delegateClassName->UTF8String() : "none"));
    Trace::line("uikit", "argv " + describeJSON(arguments));
    Trace::line("foundation", "autorelease scopes open " + std::to_string(AutoreleasePool::openScopes()));

    DeviceScript script;
    try {
        if (argc > 1) {
            script = DeviceScript::load(argv[1]);
        }
    } catch (const DeviceScriptError& error) {
        std::cerr << "velmora: " << error.what() << '\n';
        return 2;
    }
    int errorSeen = 0;
    try {
        Device device(script.settings);
        device.boot(principalClassName, delegateClassName);
        device.launch(script.launchOptions ? NSDictionary::dictionaryWithJSON(*script.launchOptions) : nullptr);
        for (const auto& event : script.events) {
            if (!std::cout) {
                errorSeen = errno;
                break;
            }
            device.perform(event);
        }
    } catch (const JSRuntimeFatalError& error) {
        std::cout.flush();
        std::cerr << "velmora: fatal: " << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "velmora: " << error.what() << '\n';
        return 1;
    }
    if (const auto loss = traceLoss(errorSeen)) {
        std::cerr << "velmora: cannot write the trace: " << *loss << '\n';
        return 1;
    }
    return 0;
}
