#pragma once

// An immutable dictionary of property-list values (launch options, payloads),
// kept as the JSON object it was made from. Only the JSON library's forward
// declarations are seen here, so that the many files that merely pass a
// dictionary on do not compile the library; a file that builds or reads the
// contents includes <nlohmann/json.hpp> itself.

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "foundation/NSObject.h"

class NSDictionary final : public NSObject {
public:
    explicit NSDictionary(nlohmann::json contents);
    ~NSDictionary() override;
    NSDictionary(const NSDictionary&) = delete;
    NSDictionary& operator=(const NSDictionary&) = delete;
    NSDictionary(NSDictionary&&) = delete;
    NSDictionary& operator=(NSDictionary&&) = delete;

    static std::shared_ptr<NSDictionary> dictionaryWithJSON(nlohmann::json contents);

    [[nodiscard]] const nlohmann::json& contents() const { return *contents_; }

private:
    const std::unique_ptr<const nlohmann::json> contents_;
};
