#include "uikit/CGGeometry.h"

#include <array>
#include <charconv>

namespace {

// The shortest text that reads back as exactly this value.
std::string shortest(CGFloat value) {
    std::array<char, 32> text{};
    auto* const end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return {text.data(), end};
}

}  // namespace

std::string describeRect(const CGRect& rect) {
    return shortest(rect.origin.x) + ',' + shortest(rect.origin.y) + ',' + shortest(rect.size.width) + ',' +
           shortest(rect.size.height);
}
