#include "text/shown.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "text/utf8.h"

namespace text {
namespace {

struct Range {
    char32_t first, last;
};

// Every code point the rule names, as of Unicode 15.0 (taken from ICU 72's
// character properties; the test compares it with the ICU it is built with).
// Unassigned code points that are default-ignorable are in: a later version
// may give them meaning, never visibility.
constexpr Range kShownByCodePoint[] = {
    {0x0000, 0x001F},   {0x0022, 0x0022},   {0x007F, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},
    {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
    {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},   {0x3000, 0x3000},   {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

}  // namespace

bool IsShownByCodePoint(char32_t c) {
    // The first range that ends at or after c holds it, if any does.
    const Range* range = std::lower_bound(std::begin(kShownByCodePoint), std::end(kShownByCodePoint), c,
                                          [](const Range& r, char32_t value) { return r.last < value; });
    return range != std::end(kShownByCodePoint) && range->first <= c;
}

std::string Shown(std::string_view text) {
    std::string shown;
    while (!text.empty()) {
        utf8::Step step = utf8::NextStep(text);
        if (!step.readable) {
            for (char byte : text.substr(0, step.length)) {
                char value[8];
                std::snprintf(value, sizeof value, "<0x%02x>", static_cast<unsigned>(static_cast<unsigned char>(byte)));
                shown += value;
            }
        } else if (IsShownByCodePoint(step.codePoint)) {
            shown += "<" + CodePointName(step.codePoint) + ">";
        } else {
            shown += text.substr(0, step.length);
        }
        text.remove_prefix(step.length);
    }
    return shown;
}

std::string HexDigits(char32_t c) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(c));
    return digits;
}

std::string CodePointName(char32_t c) { return "U+" + HexDigits(c); }

}  // namespace text
