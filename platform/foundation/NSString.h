#pragma once

// An immutable string object, held by reference like every platform object.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/NSObject.h"

class NSString final : public NSObject {
public:
    explicit NSString(std::string utf8) : utf8_(std::move(utf8)) {}

    static std::shared_ptr<NSString> stringWithUTF8String(std::string_view utf8) {
        return std::make_shared<NSString>(std::string(utf8));
    }

    [[nodiscard]] const std::string& UTF8String() const { return utf8_; }

private:
    const std::string utf8_;
};
