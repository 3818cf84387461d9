#pragma once

// Selectors name methods at run time, as the platform's runtime does. Whether
// a class implements a protocol's optional method is read off its
// declarations at compile time, so that respondsToSelector cannot drift from
// the code.

#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "foundation/MethodPointer.h"

using SEL = std::string_view;

// Whether looking a method's name up from a class finds an override of the
// protocol's declaration. Lookup finds the declaration nearest the class, and
// a pointer to it carries the class that declares it and its signature. An
// override is a declaration in another class with the protocol's signature:
// in a class derived from the protocol, that can only override it.
//
// A worked example:
//
//     struct Pinging : NSObjectProtocol {
//         virtual void ping();
//         virtual void pong() const;
//     };
//     struct Player : Pinging {
//         void ping() override;
//         void pong();  // not const: it hides Pinging::pong, it does not override it
//     };
//
//     &Player::ping   is void (Player::*)()         the signature of
//     &Pinging::ping  is void (Pinging::*)()        Pinging::ping, in Player: true
//     &Player::pong   is void (Player::*)()         another signature
//     &Pinging::pong  is void (Pinging::*)() const  than Pinging::pong: false
//
// so lookupFindsOverride<&Player::ping, &Pinging::ping>() is true and
// lookupFindsOverride<&Player::pong, &Pinging::pong>() is false; a method
// that Player leaves alone is found in Pinging itself: false.
//
// Limits: the name must find one public method. A name that is overloaded,
// in the protocol or in the class, or that two bases of the class declare
// while the class does not, has no one pointer, and the check does not
// compile; neither does it for a method the class overrides privately. A
// method that hides the protocol's with another signature, or a static one
// of the same name, is no override, and the check says so.
template <auto FoundFromClass, auto ProtocolDeclaration>
constexpr bool lookupFindsOverride() {
    using Found = MethodPointer<decltype(FoundFromClass)>;
    using Declared = MethodPointer<decltype(ProtocolDeclaration)>;
    return std::is_same_v<typename Found::Signature, typename Declared::Signature> &&
           !std::is_same_v<typename Found::Class, typename Declared::Class>;
}

struct SelectorImplementation {
    SEL selector;
    bool implemented;
};

constexpr bool implementsSelector(SEL selector, std::initializer_list<SelectorImplementation> table) {
    for (const auto& entry : table) {
        if (entry.selector == selector) {
            return entry.implemented;
        }
    }
    return false;
}
