#include "foundation/Escaped.h"

std::string escaped(std::string_view text) {
    static constexpr std::string_view digits = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is doubled so that input that itself reads "\x41" cannot pass for an
        // escape.
        if (c == '\\') {
            shown += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            // Two lowercase hex digits, high nibble first: a newline, byte 0x0A, shows as \x0a.
            shown.append("\\x").append(1, digits[byte >> 4U]).append(1, digits[byte & 0x0FU]);
        }
    }
    return shown;
}
