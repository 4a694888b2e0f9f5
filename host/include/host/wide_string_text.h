// What the stand-in host and the tests read of a WideString and do with it
// beyond the four operations that the host's string offers the plug-in. The
// plug-in never includes this header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
