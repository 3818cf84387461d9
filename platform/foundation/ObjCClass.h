#pragma once

// The concrete base of a platform class: the C++ form of
// `@interface Self : Base <Protocols...>`. Self derives from it instead of
// from Base and the protocols directly. It answers respondsToSelector from
// what Self really declares, protocol by protocol, and is the one way for an
// object to get a strong reference to itself: self().

#include <memory>

#include "foundation/NSObject.h"

template <class Self, class Base, class... Protocols>
class ObjCClass : public Base, public Protocols... {
public:
    using Base::Base;

    [[nodiscard]] bool respondsToSelector(SEL selector) const override {
        return (Protocols::template implements<Self>(selector) || ...) || Base::respondsToSelector(selector);
    }

protected:
    [[nodiscard]] std::shared_ptr<Self> self() { return std::static_pointer_cast<Self>(this->shared_from_this()); }
};
