// Feeds arbitrary text to the device-script reader, and plays on the device
// every script it accepts. Every input either is rejected with a
// DeviceScriptError that names the file and one of the input's lines
// ("FILE:LINE: reason"), or plays to its end; the one other way a script may
// end is the runtime's fatal error for a package without its built-in
// bundle. Every line the device prints, the trace and the messages alike, is
// printable ASCII. Anything else is a finding. The script's file sits in the
// working directory, a scratch folder that holds a built-in bundle, so that
// the paths a script names resolve there and the default package launches.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "AppDelegate.h"
#include "device/Device.h"
#include "foundation/Class.h"
#include "foundation/Escaped.h"
#include "foundation/Trace.h"
#include "jsruntime/JSRuntimeFatalError.h"
#include "script/DeviceScript.h"

namespace {

const std::filesystem::path& scriptFile() {
    static const std::filesystem::path file = std::filesystem::current_path() / "fuzz.events";
    return file;
}

bool printable(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

void expectPrintable(std::string_view what, std::string_view line) {
    if (!printable(line)) {
        std::cerr << what << " that is not printable ASCII: " << escaped(line) << '\n';
        std::abort();
    }
}

bool namesLineOf(std::string_view message, std::string_view text) {
    const std::string prefix = scriptFile().string() + ":";
    if (!message.starts_with(prefix)) {
        return false;
    }
    message.remove_prefix(prefix.size());
    std::size_t line = 0;
    const auto [end, error] = std::from_chars(message.data(), message.data() + message.size(), line);
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    const auto reason = message.substr(static_cast<std::size_t>(end - message.data()));
    return error == std::errc() && line >= 1 && line <= lines && reason.starts_with(": ") && reason.size() > 2;
}

void play(DeviceScript script) {
    if (!script.settings.package) {
        script.settings.package = scriptFile().parent_path();
    }
    Device device(script.settings);
    device.boot(nullptr, NSStringFromClass(classOf<AppDelegate>()));
    try {
        device.launch(script.launchOptions);
        for (const auto& event : script.events) {
            device.perform(event);
        }
    } catch (const JSRuntimeFatalError& error) {
        // A package without its built-in bundle: the run ends, as in the executable.
        expectPrintable("a fatal error", error.what());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    Trace::setSink([](std::string_view line) { expectPrintable("a trace line", line); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<DeviceScript> script;
    try {
        script = DeviceScript::parse(text, scriptFile());
    } catch (const DeviceScriptError& error) {
        expectPrintable("an error", error.what());
        if (!namesLineOf(error.what(), text)) {
            std::cerr << "rejected without naming a line of the script: " << error.what() << '\n';
            std::abort();
        }
        return 0;
    }
    play(std::move(*script));
    return 0;
}
