#pragma once

// The C++ form of `@interface Self : Base <Protocols...>`. It answers
// respondsToSelector from what Self really declares, protocol by protocol, and
// gives Self a strong reference to itself.

#include <memory>

#include "foundation/NSObject.h"

template <class Self, class Base, class... Protocols>
class Interface : public Base, public Protocols... {
public:
    [[nodiscard]] bool respondsToSelector(SEL selector) const override {
        return (Protocols::template implements<Self>(selector) || ...) || Base::respondsToSelector(selector);
    }

protected:
    [[nodiscard]] std::shared_ptr<Self> self() { return std::static_pointer_cast<Self>(this->shared_from_this()); }
};
