/*
 * Immutable error: domain, code and description are set once, by the constructor or by
 * errorWithDomain, and afterwards only read through the const accessors.
 */
#pragma once

// An error: a domain, a code and a description for people.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "foundation/NSObject.h"

class NSError final : public NSObject {
public:
    // Strings are taken by value and moved into the members.
    NSError(std::string domain, std::int64_t code, std::string localizedDescription)
        : domain_(std::move(domain)), code_(code), localizedDescription_(std::move(localizedDescription)) {}

    static std::shared_ptr<NSError> errorWithDomain(std::string domain, std::int64_t code, std::string description) {
        return std::make_shared<NSError>(std::move(domain), code, std::move(description));
    }

    [[nodiscard]] const std::string& domain() const { return domain_; }
    // The code is signed 64-bit, so negative codes are kept as they are.
    [[nodiscard]] std::int64_t code() const { return code_; }
    [[nodiscard]] const std::string& localizedDescription() const { return localizedDescription_; }

private:
    const std::string domain_;
    const std::int64_t code_;
    const std::string localizedDescription_;
};
