// What the stand-in host and the tests read of a WideString and do with it
// beyond the four operations that the host's string offers the plug-in. The
// plug-in never includes this header.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "host/shown_text.h"
#include "host/wide_string.h"

// The length argument that reads a literal up to its terminator.
inline constexpr std::int32_t kUpToTerminator = 0x7FFFFFFF;

struct WideStringAccess {
    static std::u32string_view View(const WideString& text) noexcept { return {text.Data(), text.length_}; }
    static void SetAt(WideString& text, std::uint32_t index, char32_t unit) noexcept {
        (text.IsInline() ? text.units_ : text.HeapUnits())[index] = unit;
    }
};

inline std::u32string_view View(const WideString& text) noexcept { return WideStringAccess::View(text); }

// Replaces one unit in place; index must be below the text's length.
inline void SetAt(WideString& text, std::uint32_t index, char32_t unit) noexcept {
    WideStringAccess::SetAt(text, index, unit);
}

HOST_API std::string ToUtf8(const WideString& text);

inline bool operator==(const WideString& a, const WideString& b) noexcept { return View(a) == View(b); }
inline bool operator==(const WideString& a, std::u32string_view b) noexcept { return View(a) == b; }

// As a failing test shows it: "yī", in UTF-8 between quotes; what would act
// on the reader, the quote, surrogates and values above U+10FFFF by code point.
inline void PrintTo(const WideString& text, std::ostream* out) {
    std::string utf8 = ToUtf8(text);
    std::size_t at = 0;
    *out << '"';
    for (char32_t c : View(text)) {
        std::size_t length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;  // as ToUtf8 writes it
        if (shown_text::ShownInQuotes(c) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            *out << shown_text::ShownByCodePoint(c);
        } else {
            *out << std::string_view(utf8).substr(at, length);
        }
        at += length;
    }
    *out << '"';
}
