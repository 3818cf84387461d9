#pragma once

// A protocol's optional method is sent as the platform's frameworks send it:
// only when the receiver exists and answers respondsToSelector for the
// method's selector. msgSendIfResponds is that rule, said once. It yields
// whether the method was sent or, for a method with a result, the result or
// nothing, so that the caller chooses what stands in for an answer.

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "foundation/MessageToNone.h"
#include "foundation/Selector.h"

template <class T, MethodOf<T> Method, class... Arguments>
auto msgSendIfResponds(const std::shared_ptr<T>& receiver, SEL selector, Method method, Arguments&&... arguments) {
    using Result = MessageResult<T, Method, Arguments...>;
    const bool responds = receiver && receiver->respondsToSelector(selector);
    if constexpr (std::is_void_v<Result>) {
        if (responds) {
            msgSend(receiver, method, std::forward<Arguments>(arguments)...);
        }
        return responds;
    } else {
        return responds ? std::optional<Result>(msgSend(receiver, method, std::forward<Arguments>(arguments)...))
                        : std::nullopt;
    }
}
