#pragma once

// A named colour; the frameworks hand out shared instances.

#include <memory>
#include <string>

#include "foundation/NSObject.h"

class UIColor final : public NSObject {
public:
    explicit UIColor(std::string name) : name_(std::move(name)) {}

    static std::shared_ptr<UIColor> blackColor();
    static std::shared_ptr<UIColor> whiteColor();

    [[nodiscard]] const std::string& name() const { return name_; }

private:
    const std::string name_;
};
