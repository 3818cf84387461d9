#pragma once

// The application package. The main bundle's folder is the executable's
// unless the device sets another before launch; resources are looked up in
// it by name and extension.

#include <filesystem>
#include <memory>
#include <string_view>

#include "foundation/NSObject.h"
#include "foundation/NSURL.h"

class NSBundle final : public NSObject {
public:
    explicit NSBundle(std::filesystem::path bundlePath) : bundlePath_(std::move(bundlePath)) {}

    // Throws std::runtime_error, saying why, when the main bundle is the
    // executable's folder and that cannot be found.
    static std::shared_ptr<NSBundle> mainBundle();
    static void setMainBundlePath(const std::filesystem::path& path);
    static void resetForTesting();

    // The folder of the executable that LINK names (the process's own is
    // /proc/self/exe). Throws std::runtime_error, saying why, when the link
    // cannot be read or does not name an absolute path: the working directory
    // is never a stand-in for it.
    static std::filesystem::path folderOfExecutable(const std::filesystem::path& link);

    [[nodiscard]] const std::filesystem::path& bundlePath() const { return bundlePath_; }

    // The file URL of NAME.EXTENSION at the top of the bundle, or none when
    // there is no such regular file.
    [[nodiscard]] std::shared_ptr<NSURL> URLForResourceWithExtension(std::string_view name,
                                                                     std::string_view extension) const;

private:
    const std::filesystem::path bundlePath_;
};
