/*
 * The constructor and destructor are defined here, where the full JSON type is visible, because
 * the header holds the JSON only through a unique_ptr to a forward-declared type.
 */
#include "foundation/NSDictionary.h"

#include <utility>

#include <nlohmann/json.hpp>

NSDictionary::NSDictionary(nlohmann::json contents)
    : contents_(std::make_unique<const nlohmann::json>(std::move(contents))) {}

NSDictionary::~NSDictionary() = default;

std::shared_ptr<NSDictionary> NSDictionary::dictionaryWithJSON(nlohmann::json contents) {
    return std::make_shared<NSDictionary>(std::move(contents));
}
