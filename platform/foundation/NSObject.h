#pragma once

// Root of every platform object. Objects are shared by std::shared_ptr (strong)
// and std::weak_ptr (weak); an object has identity, so it is never copied.
// NSObjectProtocol is the part that protocols extend, so that a caller holding
// only a protocol can still ask respondsToSelector. It is a virtual base of
// NSObject and of every protocol: an object holds one, however many protocols
// it adopts, and converts to it without ambiguity.

#include <memory>

#include "foundation/Selector.h"

class NSObjectProtocol {
public:
    NSObjectProtocol() = default;
    NSObjectProtocol(const NSObjectProtocol&) = delete;
    NSObjectProtocol& operator=(const NSObjectProtocol&) = delete;
    NSObjectProtocol(NSObjectProtocol&&) = delete;
    NSObjectProtocol& operator=(NSObjectProtocol&&) = delete;
    virtual ~NSObjectProtocol() = default;

    [[nodiscard]] virtual bool respondsToSelector(SEL selector) const = 0;
};

class NSObject : public virtual NSObjectProtocol, public std::enable_shared_from_this<NSObject> {
public:
    static constexpr SEL respondsToSelectorSelector = "respondsToSelector:";

    [[nodiscard]] bool respondsToSelector(SEL selector) const override {
        return selector == respondsToSelectorSelector;
    }
};
