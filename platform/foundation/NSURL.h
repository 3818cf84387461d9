#pragma once

// A URL object; the host only ever meets file URLs of JavaScript bundles.

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/NSObject.h"

class NSURL final : public NSObject {
public:
    explicit NSURL(std::filesystem::path path) : path_(std::move(path)) {}

    static std::shared_ptr<NSURL> fileURLWithPath(const std::filesystem::path& path) {
        return std::make_shared<NSURL>(path);
    }

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::string absoluteString() const { return "file://" + path_.string(); }

private:
    const std::filesystem::path path_;
};
