#pragma once

// The JavaScript bundle updater: chooses between the built-in bundle that the
// application package carries ("main.jsbundle" at the top of the main bundle)
// and an installed update. Main thread.

#include <filesystem>
#include <memory>

#include "foundation/NSURL.h"

class BundleUpdater {
public:
    // The file URL of the bundle to load. Raises the runtime's fatal error
    // when there is no update and the package has no built-in bundle.
    static std::shared_ptr<NSURL> bundleURL();

    // Installs an update whose bundle is the given file; throws
    // std::invalid_argument, installing nothing, when it is not a regular file.
    static void installUpdate(const std::filesystem::path& bundleFile);
    static void discardUpdates();

    static void answerNoneForTesting();
    static void resetForTesting();
};
