/*
 * Picks the file URL of the JavaScript bundle to load from one process-wide state. A testing
 * switch that answers none takes precedence, then an installed update, then main.jsbundle from the
 * main bundle. installUpdate and discardUpdates set and clear the update path, and the testing
 * calls set the switch or restore the default state. When the built-in bundle is missing, the
 * fatal error names the package path and gives a reason from whyUnusable.
 */
#include "modules/BundleUpdater.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "foundation/Escaped.h"
#include "foundation/NSBundle.h"
#include "foundation/Trace.h"
#include "jsruntime/JSRuntimeFatalError.h"

namespace {

// Why the package's built-in bundle cannot be used, in the system's words.
std::string whyUnusable(const std::filesystem::path& file) {
    // The error_code overload turns a missing or unreadable file into a message instead of an
    // exception.
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error) {
        std::error_code ignored;
        // status follows links, so a link whose target is missing reports
        // no_such_file_or_directory; symlink_status looks at the link itself to tell that case
        // apart, and a failure there leaves is_symlink false.
        const bool dangling = error == std::errc::no_such_file_or_directory &&
                              std::filesystem::is_symlink(std::filesystem::symlink_status(file, ignored));
        return (dangling ? "a link to nothing: " : "") + error.message();
    }
    if (std::filesystem::is_directory(status)) {
        return std::make_error_code(std::errc::is_a_directory).message();
    }
    // Reached when the path exists and is not a folder.
    return "not a regular file";
}

struct UpdaterState {
    std::optional<std::filesystem::path> installedUpdate;
    bool answersNone = false;
};

// Function-local static, built on the first call and shared by every static method of the class.
UpdaterState& state() {
    static UpdaterState updater;
    return updater;
}

}  // namespace

std::shared_ptr<NSURL> BundleUpdater::bundleURL() {
    const auto& updater = state();
    if (updater.answersNone) {
        return nullptr;
    }
    if (updater.installedUpdate) {
        return NSURL::fileURLWithPath(*updater.installedUpdate);
    }
    const auto mainBundle = NSBundle::mainBundle();
    auto builtIn = mainBundle->URLForResourceWithExtension("main", "jsbundle");
    if (!builtIn) {
        throw JSRuntimeFatalError("no built-in JavaScript bundle main.jsbundle in " +
                                  escaped(mainBundle->bundlePath().string()) + ": " +
                                  whyUnusable(mainBundle->bundlePath() / "main.jsbundle"));
    }
    return builtIn;
}

void BundleUpdater::installUpdate(const std::filesystem::path& bundleFile) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(bundleFile, error)) {
        throw std::invalid_argument("no bundle file " + escaped(bundleFile.string()));
    }
    // Stored absolute and normalised, so a later change of working directory does not change the
    // file that bundleURL names: "a/./b.jsbundle" read in /app becomes "/app/a/b.jsbundle".
    state().installedUpdate = std::filesystem::absolute(bundleFile, error).lexically_normal();
    Trace::line("updater", "update installed " + escaped(state().installedUpdate->string()));
}

void BundleUpdater::discardUpdates() {
    state().installedUpdate.reset();
    Trace::line("updater", "updates discarded");
}

void BundleUpdater::answerNoneForTesting() {
    state().answersNone = true;
}

void BundleUpdater::resetForTesting() {
    // Replaces the whole state, which clears the installed update and the answers-none switch
    // together.
    state() = UpdaterState{};
}
