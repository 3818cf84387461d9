#pragma once

// A completion handler: a reference-counted callable with identity, so that
// "the very handler" can be checked. Copies share the one body. Calling a none
// block has no effect.

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <class... Arguments>
class Block {
public:
    Block() = default;
    Block(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): none converts, as on the platform

    // clang-format 14 garbles requires-clauses.
    // clang-format off
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Block>) && std::invocable<F&, Arguments...>
    explicit Block(F&& body)  // NOLINT(bugprone-forwarding-reference-overload): the constraint excludes Block
        : body_(std::make_shared<const std::function<void(Arguments...)>>(std::forward<F>(body))) {}
    // clang-format on

    void operator()(Arguments... arguments) const {
        if (body_) {
            (*body_)(arguments...);
        }
    }

    explicit operator bool() const { return body_ != nullptr; }
    friend bool operator==(const Block&, const Block&) = default;

private:
    std::shared_ptr<const std::function<void(Arguments...)>> body_;
};
