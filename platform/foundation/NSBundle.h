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

    static std::shared_ptr<NSBundle> mainBundle();
    static void setMainBundlePath(const std::filesystem::path& path);
    static void resetForTesting();

    [[nodiscard]] const std::filesystem::path& bundlePath() const { return bundlePath_; }

    // The file URL of NAME.EXTENSION at the top of the bundle, or none when
    // there is no such regular file.
    [[nodiscard]] std::shared_ptr<NSURL> URLForResourceWithExtension(std::string_view name,
                                                                     std::string_view extension) const;

private:
    const std::filesystem::path bundlePath_;
};
