// The shape of the reading table, said once for the service, the data tools,
// the tests and the benchmarks: which code points it holds, how many texts a
// row has and in what order, and how the rows are split among the generators.
#pragma once

#include <array>
#include <cstdint>

inline constexpr char32_t kFirstCodePoint = 0x4E00;
inline constexpr char32_t kLastCodePoint = 0x9FA5;
inline constexpr std::uint32_t kRowCount = kLastCodePoint - kFirstCodePoint + 1;  // 20,902

// The texts of one row, in table order.
enum class RowText : std::uint32_t {
    kPinyin,
    kPinyinCapitalized,
    kPinyinUpper,
    kZhuyin,
    kStrokeCount,
    kSortKey,
};
inline constexpr std::uint32_t kTextsPerRow = 6;

// Every text of a row, in table order.
inline constexpr std::array<RowText, kTextsPerRow> kRowTexts = [] {
    std::array<RowText, kTextsPerRow> texts{};
    for (std::uint32_t k = 0; k < kTextsPerRow; ++k) texts[k] = static_cast<RowText>(k);
    return texts;
}();

// The stroke count and sort key are ASCII, built from 8-bit literals; the
// other texts from UTF-32 literals.
inline constexpr bool IsAsciiText(RowText text) {
    return text == RowText::kStrokeCount || text == RowText::kSortKey;
}
inline constexpr std::uint32_t kEntryCount = kRowCount * kTextsPerRow;  // 125,412

// Each generator appends the rows of one block; the last block is shorter.
inline constexpr std::uint32_t kRowsPerBlock = 100;
inline constexpr std::uint32_t kBlockCount = (kRowCount + kRowsPerBlock - 1) / kRowsPerBlock;  // 210

inline constexpr bool InTable(std::uint32_t codePoint) {
    return codePoint >= kFirstCodePoint && codePoint <= kLastCodePoint;
}

// The entry of a code point's text; the code point must be in the table.
inline constexpr std::uint32_t EntryIndex(std::uint32_t codePoint, RowText text) {
    return kTextsPerRow * (codePoint - kFirstCodePoint) + static_cast<std::uint32_t>(text);
}

static_assert(kRowCount == 20902 && kEntryCount == 125412 && kBlockCount == 210);
static_assert(static_cast<std::uint32_t>(RowText::kSortKey) + 1 == kTextsPerRow);
