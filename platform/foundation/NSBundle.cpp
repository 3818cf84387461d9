/*
 * Holds the main bundle in one process-wide slot. setMainBundlePath fills the slot, or the first
 * mainBundle call fills it from the folder that /proc/self/exe points to, and resetForTesting
 * empties it. A resource lookup joins name and extension under the bundle folder and yields a
 * normalised absolute file URL only for a regular file.
 */
#include "foundation/NSBundle.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "foundation/Escaped.h"

namespace {

// None until the main bundle is first asked for, unless the device set one.
std::shared_ptr<NSBundle>& mainBundleSlot() {
    static std::shared_ptr<NSBundle> bundle;
    return bundle;
}

// The link is escaped so that control bytes in a path cannot break the message.
[[noreturn]] void executableFolderUnknown(const std::filesystem::path& link, const std::string& reason) {
    throw std::runtime_error("cannot find the executable's folder, which holds the built-in bundle: " +
                             escaped(link.string()) + ": " + reason);
}

}  // namespace

std::shared_ptr<NSBundle> NSBundle::mainBundle() {
    auto& bundle = mainBundleSlot();
    if (!bundle) {
        // As on the platform, the main bundle is the folder that holds the
        // running executable, found without the working directory.
        bundle = std::make_shared<NSBundle>(folderOfExecutable("/proc/self/exe"));
    }
    return bundle;
}

void NSBundle::setMainBundlePath(const std::filesystem::path& path) {
    mainBundleSlot() = std::make_shared<NSBundle>(path);
}

void NSBundle::resetForTesting() {
    mainBundleSlot().reset();
}

std::filesystem::path NSBundle::folderOfExecutable(const std::filesystem::path& link) {
    std::error_code error;
    // The error_code overload turns a read failure into the runtime_error below, with the system's
    // message.
    const auto executable = std::filesystem::read_symlink(link, error);
    if (error) {
        executableFolderUnknown(link, error.message());
    }
    // A relative target would have to be resolved against the working directory, which this lookup
    // refuses to use.
    if (!executable.is_absolute()) {
        executableFolderUnknown(link, "not an absolute path: " + escaped(executable.string()));
    }
    // A target of /opt/app/bin/host gives /opt/app/bin.
    return executable.parent_path();
}

std::shared_ptr<NSURL> NSBundle::URLForResourceWithExtension(std::string_view name, std::string_view extension) const {
    // Name "main" with extension "jsbundle" gives bundlePath/main.jsbundle.
    const auto file = bundlePath_ / (std::string(name) + "." + std::string(extension));
    std::error_code error;
    // A missing file, a folder or a failed check each yield none.
    if (!std::filesystem::is_regular_file(file, error)) {
        return nullptr;
    }
    // lexically_normal drops "." and ".." segments without touching the disk.
    return NSURL::fileURLWithPath(std::filesystem::absolute(file, error).lexically_normal());
}
