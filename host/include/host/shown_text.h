// Which characters a message or note shows by code point rather than as they
// stand. Shared by the stand-in host program and the data tools, so that both
// render what they quote from outside by one rule.
#pragma once

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

namespace shown_text {

// C0 and C1 controls and DEL.
inline bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Characters that would act on whoever reads a note or message rather than
// be read: C0 and C1 controls and DEL (a tab would also split a note into
// fields as though it were a row), line and paragraph separators, and the
// invisible format characters, bidi controls among them, which reorder or
// hide the text around them.
inline bool ActsOnTheReader(char32_t c) {
    static constexpr std::pair<char32_t, char32_t> kFormatCharacters[] = {
        {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
        {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
        {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
        {0xE0020, 0xE007F},
    };
    if (IsControl(c)) return true;
    return std::any_of(std::begin(kFormatCharacters), std::end(kFormatCharacters),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

// What a quotation shows by code point: the above, and the quote that would
// otherwise seem to end it.
inline bool ShownInQuotes(char32_t c) { return ActsOnTheReader(c) || c == U'"'; }

// "<U+0009>": a character as a message shows it in place of itself.
inline std::string ShownByCodePoint(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "<U+%04X>", static_cast<unsigned>(c));
    return name;
}

}  // namespace shown_text
