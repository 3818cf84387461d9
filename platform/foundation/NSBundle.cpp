#include "foundation/NSBundle.h"

#include <string>
#include <system_error>

namespace {

// As on the platform, the main bundle is the folder that holds the running
// executable. Found without the working directory, which may be gone.
// Read once: the executable does not move while the process runs.
const std::filesystem::path& executableFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code error;
        const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::path() : executable.parent_path();
    }();
    return folder;
}

std::shared_ptr<NSBundle>& mainBundleSlot() {
    static std::shared_ptr<NSBundle> bundle = std::make_shared<NSBundle>(executableFolder());
    return bundle;
}

}  // namespace

std::shared_ptr<NSBundle> NSBundle::mainBundle() {
    return mainBundleSlot();
}

void NSBundle::setMainBundlePath(const std::filesystem::path& path) {
    mainBundleSlot() = std::make_shared<NSBundle>(path);
}

void NSBundle::resetForTesting() {
    setMainBundlePath(executableFolder());
}

std::shared_ptr<NSURL> NSBundle::URLForResourceWithExtension(std::string_view name, std::string_view extension) const {
    const auto file = bundlePath_ / (std::string(name) + "." + std::string(extension));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return nullptr;
    }
    return NSURL::fileURLWithPath(std::filesystem::absolute(file, error).lexically_normal());
}
