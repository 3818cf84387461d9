#pragma once

// An application package of one test's or one benchmark's own: a new folder
// under the system's temporary folder that holds the built-in bundle, and
// whatever else is written into it, removed with the object.

#include <filesystem>
#include <string_view>

class ScratchPackage {
public:
    // What the built-in bundle holds: it only registers the root component.
    static constexpr std::string_view bundleText = "AppRegistry.registerComponent(\"Velmora\", () => App);\n";

    ScratchPackage();
    ~ScratchPackage();
    ScratchPackage(const ScratchPackage&) = delete;
    ScratchPackage& operator=(const ScratchPackage&) = delete;
    ScratchPackage(ScratchPackage&&) = delete;
    ScratchPackage& operator=(ScratchPackage&&) = delete;

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

    // Writes the file at this path below the folder, creating the folders on
    // the way, and returns its full path.
    std::filesystem::path writeFile(const std::filesystem::path& name, std::string_view contents);

private:
    std::filesystem::path folder_;
};
