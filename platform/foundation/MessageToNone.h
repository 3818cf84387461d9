#pragma once

// On the platform a message to none has no effect and yields none, zero or
// false. msgSend is that rule, said once: it calls the method when the
// receiver exists and otherwise returns a value-initialised result.

#include <memory>
#include <type_traits>
#include <utility>

// clang-format 14 garbles requires-clauses.
// clang-format off
template <class T, class C, class R, class... Parameters, class... Arguments>
    requires std::is_base_of_v<C, T> && (!std::is_reference_v<R>)
R msgSend(const std::shared_ptr<T>& receiver, R (C::*method)(Parameters...), Arguments&&... arguments) {
    if (!receiver) {
        return R();
    }
    return ((*receiver).*method)(std::forward<Arguments>(arguments)...);
}

template <class T, class C, class R, class... Parameters, class... Arguments>
    requires std::is_base_of_v<C, T> && (!std::is_reference_v<R>)
R msgSend(const std::shared_ptr<T>& receiver, R (C::*method)(Parameters...) const, Arguments&&... arguments) {
    if (!receiver) {
        return R();
    }
    return ((*receiver).*method)(std::forward<Arguments>(arguments)...);
}
// clang-format on
