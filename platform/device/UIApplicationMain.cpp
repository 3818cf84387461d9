// UIKit declares UIApplicationMain; on this device the device defines it: it
// reads the device script named by the first argument, boots and launches the
// application, plays the script and ends the application when it ends.

#include "uikit/UIApplicationMain.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "device/DescribeJSON.h"
#include "device/Device.h"
#include "device/DeviceScript.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Trace.h"
#include "jsruntime/JSRuntimeFatalError.h"

namespace {

std::filesystem::path executableFolder() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : executable.parent_path();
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
    if (!script.settings.package) {
        script.settings.package = executableFolder();
    }

    try {
        Device device(script.settings);
        device.boot(principalClassName, delegateClassName);
        device.launch(script.launchOptions ? NSDictionary::dictionaryWithJSON(*script.launchOptions) : nullptr);
        for (const auto& event : script.events) {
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
    return 0;
}
