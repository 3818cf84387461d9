#pragma once

// An immutable dictionary of property-list values (launch options, payloads),
// kept as the JSON object it was made from.

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "foundation/NSObject.h"

class NSDictionary final : public NSObject {
public:
    explicit NSDictionary(nlohmann::json contents) : contents_(std::move(contents)) {}

    static std::shared_ptr<NSDictionary> dictionaryWithJSON(nlohmann::json contents) {
        return std::make_shared<NSDictionary>(std::move(contents));
    }

    [[nodiscard]] const nlohmann::json& contents() const { return contents_; }

private:
    const nlohmann::json contents_;
};
