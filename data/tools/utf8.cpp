/*
 * Converts between UTF-8 bytes and code points. DecodeFirst reads one sequence strictly, and
 * DecodeUtf8 repeats it over a whole text, failing at the first bad sequence. EncodeUtf8 writes
 * code points back, and HexDigits shows a code point in hexadecimal.
 */
#include "utf8.h"

#include <cstdio>

namespace readings {

Utf8Step DecodeFirst(std::string_view text) {
    // Failure is signalled by length 0, not by code point 0: a NUL byte decodes to {0, 1}.
    if (text.empty()) return {0, 0};
    auto lead = static_cast<unsigned char>(text[0]);
    int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || text.size() <= static_cast<std::size_t>(extra)) return {0, 0};
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07. For example, C3 A9 gives (3 <<
    // 6) | 0x29 = 0xE9.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) return {0, 0};
        c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms such as C0 80, values past 0x10FFFF, and surrogates.
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {c, static_cast<std::size_t>(extra) + 1};
}

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string out;
    while (!text.empty()) {
        Utf8Step step = DecodeFirst(text);
        if (step.length == 0) return std::nullopt;
        out += step.codePoint;
        text.remove_prefix(step.length);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    // The input is not checked; each code point is written in the shortest form its value allows.
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string HexDigits(char32_t c) {
    char buffer[16];
    // At least four upper-case digits: 0x41 gives 0041 and 0x20000 gives 20000.
    std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(c));
    return buffer;
}

}  // namespace readings
