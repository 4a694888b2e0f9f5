/*
 * Compares every text the reading service gives for each code point of the range against the
 * baselines' literals, and returns false at the first difference. The text kind indexes a table of
 * service lookups, and EntryIndex picks the literal that should match.
 */
#include "bench/table_check.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "bench/reading_literals.h"
#include "host/phonlet_data.h"
#include "host/wide_string_text.h"
#include "service/table_shape.h"

namespace {

// The lookups in table order.
using Lookup = WideString (*)(IPhonletData&, const std::uint32_t&);
// Indexed by the value of RowText, so the order here must follow that enumeration's.
constexpr std::array<Lookup, kTextsPerRow> kLookups{
    [](IPhonletData& data, const std::uint32_t& c) { return data.GetPinyin(c); },
    [](IPhonletData& data, const std::uint32_t& c) { return data.GetPinyinCapitalized(c); },
    [](IPhonletData& data, const std::uint32_t& c) { return data.GetPinyinUpper(c); },
    [](IPhonletData& data, const std::uint32_t& c) { return data.GetZhuyin(c); },
    [](IPhonletData& data, const std::uint32_t& c) { return data.GetStrokeCount(c); },
    [](IPhonletData& data, const std::uint32_t& c) { return data.GetSortKey(c); },
};

}  // namespace

bool MatchesLiterals(IPhonletData& data) {
    std::span<const char32_t* const> literals = ReadingLiterals();
    // A table of another length is refused before any entry is indexed.
    if (literals.size() != kEntryCount) return false;
    for (std::uint32_t c = kFirstCodePoint; c <= kLastCodePoint; ++c) {
        for (RowText text : kRowTexts) {
            WideString answer = kLookups[static_cast<std::uint32_t>(text)](data, c);
            // The literal is viewed up to its terminating null and compared with the answer as
            // UTF-32.
            if (View(answer) != std::u32string_view(literals[EntryIndex(c, text)])) return false;
        }
    }
    return true;
}
