#pragma once

// Selectors name methods at run time, as the platform's runtime does. Whether a
// class implements an optional method is read off its declarations at compile
// time: a class that declares the method has a member pointer of its own type.

#include <initializer_list>
#include <string_view>
#include <type_traits>

using SEL = std::string_view;

template <auto Implementation, auto Declaration>
constexpr bool overrides() {
    return !std::is_same_v<decltype(Implementation), decltype(Declaration)>;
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
