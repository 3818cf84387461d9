// Feeds arbitrary text to the device-script reader. Every input either parses
// or is rejected with a DeviceScriptError that names the file and one of the
// input's lines ("FILE:LINE: reason"); any other outcome is a finding. The
// script's file sits in the working directory, a scratch folder, so that the
// paths a script names resolve there.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "device/DeviceScript.h"

namespace {

const std::filesystem::path& scriptFile() {
    static const std::filesystem::path file = std::filesystem::current_path() / "fuzz.events";
    return file;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        DeviceScript::parse(text, scriptFile());
    } catch (const DeviceScriptError& error) {
        if (!namesLineOf(error.what(), text)) {
            std::cerr << "rejected without naming a line of the script: " << error.what() << '\n';
            std::abort();
        }
    }
    return 0;
}
