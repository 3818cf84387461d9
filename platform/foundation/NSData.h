/*
 * Immutable byte buffer: the vector is taken by value and moved in, then only read through bytes()
 * and length(). The member is const and NSObject forbids copying, so contents never change.
 */
#pragma once

// Immutable bytes, such as a device token.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/NSObject.h"

class NSData final : public NSObject {
public:
    explicit NSData(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    static std::shared_ptr<NSData> dataWithBytes(std::vector<std::uint8_t> bytes) {
        return std::make_shared<NSData>(std::move(bytes));
    }

    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    [[nodiscard]] std::size_t length() const { return bytes_.size(); }

private:
    const std::vector<std::uint8_t> bytes_;
};
