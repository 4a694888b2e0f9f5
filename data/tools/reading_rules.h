// How the six texts of a row follow from its pinyin and stroke count: the
// capitalised and upper-case pinyin, the sort key, the standard zhuyin
// rendering, the placeholder row, and the checks a stored text must pass.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "service/table_shape.h"

namespace readings {

// The six texts of one row; TextOf gives them in table order.
struct RowTexts {
    std::u32string pinyin;
    std::u32string capitalized;
    std::u32string upper;
    std::u32string zhuyin;
    std::string strokes;
    std::string sortKey;
};

// One text of a row as UTF-32, the ASCII texts widened byte by byte.
std::u32string TextOf(const RowTexts& row, RowText text);

inline constexpr std::u32string_view kPlaceholderPinyin = U"none";
inline constexpr int kMaxStrokes = 51;

// First character upper-cased by simple case mapping, tone mark kept.
std::u32string CapitalizedPinyin(std::u32string_view pinyin);
// Every character upper-cased, tone marks kept.
std::u32string UpperPinyin(std::u32string_view pinyin);
// 1 to 4 by the tone mark, 5 for none.
int PinyinTone(std::u32string_view pinyin);
// The pinyin without its tone mark, lower case ("lüe", "n" for "ň").
std::u32string TonelessSyllable(std::u32string_view pinyin);
// Toneless syllable in upper case with V for ü, tone digit, ",", two-digit strokes, ";".
std::string SortKey(std::u32string_view pinyin, int strokes);
// The zhuyin the pinyin-zhuyin correspondence gives; null for a syllable it
// does not cover (the syllabic "ň", or anything that is not a syllable).
std::optional<std::u32string> StandardZhuyin(std::u32string_view pinyin);

// Removes the zhuyin tone signs (ˊ ˇ ˋ and the neutral dot).
std::u32string ZhuyinWithoutTone(std::u32string_view zhuyin);

// A row that follows the rules, with its zhuyin as listed or else the standard rendering.
RowTexts ReadingRow(std::u32string_view pinyin, int strokes, const std::optional<std::u32string>& listedZhuyin);
// The row of an ideograph without a reading.
RowTexts PlaceholderRow(int strokes);

// What is wrong with a text, or null when it is well-formed.
std::optional<std::string> PinyinError(std::u32string_view pinyin);
std::optional<std::string> ZhuyinError(std::u32string_view zhuyin);
// The capitalised and upper-case forms of a well-formed pinyin.
std::optional<std::string> CapitalizedPinyinError(std::u32string_view capitalized);
std::optional<std::string> UpperPinyinError(std::u32string_view upper);
// The shape of a sort key: a syllable in capitals, a tone digit, ",", two
// stroke digits, ";".
std::optional<std::string> SortKeyError(std::string_view key);
// Parses a stroke count: decimal without a leading zero, 1 to kMaxStrokes.
std::optional<int> ParseStrokes(std::string_view text);

}  // namespace readings
