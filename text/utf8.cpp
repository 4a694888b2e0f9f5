/*
 * Reads UTF-8 one sequence at a time and converts between UTF-8 and UTF-32. NextStep checks the
 * lead byte, then each continuation byte against its allowed range, building the code point as it
 * goes. Decode collects steps into a u32string and gives up at the first unreadable one. Encode
 * writes each code point as one to four bytes chosen by its size.
 */
#include "text/utf8.h"

namespace utf8 {

Step NextStep(std::string_view text) {
    // The cast makes bytes of 0x80 and above compare as unsigned, whether char is signed or not.
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = at(0);
    if (lead < 0x80) return {1, true, lead};
    std::size_t length;
    char32_t c;
    // The second byte's range narrows where the first alone would allow an
    // overlong form (E0, F0), a surrogate (ED) or a value above U+10FFFF (F4).
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    // C0 and C1 are left out: they could only begin overlong two-byte forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        // Continuation bytes (80–BF) and F5–FF cannot begin a sequence, so the step takes just
        // this byte.
        return {1, false, 0};
    }
    for (std::size_t k = 1; k < length; ++k) {
        // The size check stops at a sequence cut short by the end of text.
        bool fits = k < text.size() && at(k) >= (k == 1 ? secondLow : 0x80) && at(k) <= (k == 1 ? secondHigh : 0xBF);
        // The step takes the lead plus the valid continuations so far. For E4 B8 41 it takes two
        // bytes, and the next step starts at 41.
        if (!fits) return {k, false, 0};
        // For E4 B8 80, c goes 0x4 → 0x138 → 0x4E00.
        c = (c << 6) | (at(k) & 0x3F);
    }
    return {length, true, c};
}

std::optional<std::u32string> Decode(std::string_view text) {
    std::u32string out;
    while (!text.empty()) {
        Step step = NextStep(text);
        // One bad byte anywhere makes the whole decode fail.
        if (!step.readable) return std::nullopt;
        out += step.codePoint;
        text.remove_prefix(step.length);
    }
    return out;
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // 0x4E00 becomes E4 B8 80.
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

}  // namespace utf8
