#pragma once

// On the platform a message to none has no effect and yields none, zero or
// false. msgSend is that rule, said once: it calls the method when the
// receiver exists and otherwise returns a value-initialised result. The
// result is a value even when the method returns a reference, so that none
// has something to yield.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "foundation/MethodPointer.h"

// A pointer to a method of T's class or of a class T derives from.
template <class Method, class T>
concept MethodOf =
    std::is_member_function_pointer_v<Method> && std::is_base_of_v<typename MethodPointer<Method>::Class, T>;

template <class T, class Method, class... Arguments>
using MessageResult = std::remove_cvref_t<std::invoke_result_t<Method, T&, Arguments...>>;

template <class T, MethodOf<T> Method, class... Arguments>
MessageResult<T, Method, Arguments...> msgSend(const std::shared_ptr<T>& receiver, Method method,
                                               Arguments&&... arguments) {
    using Result = MessageResult<T, Method, Arguments...>;
    if (!receiver) {
        return Result();
    }
    return Result(std::invoke(method, *receiver, std::forward<Arguments>(arguments)...));
}
