// Readings of U+6A20..U+6ECF: the figures of the range and its notable rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "table_rows.h"

namespace {

using readings_test::BeginsWithMarkedLetter;
using readings_test::RendersOtherSyllable;
using readings_test::RowsIn;
using readings_test::TableRow;
using readings_test::ZhuyinTone;

// Inclusive range: 0x6ECF - 0x6A20 + 1 = 1200 code points.
constexpr char32_t kFirst = 0x6A20;
constexpr char32_t kLast = 0x6ECF;

// A listed zhuyin whose syllable matches the pinyin, so only the tone differs.
bool SameSyllableOtherTone(const TableRow& r) { return r.listedZhuyin() && !RendersOtherSyllable(r); }
// With the two helpers around it, splits listed rows by whether syllable and tone match the
// pinyin: 25+12+25 = 62.
bool OtherSyllableSameTone(const TableRow& r) {
    return RendersOtherSyllable(r) && ZhuyinTone(r.zhuyin) == r.tone;
}
// Other syllable and other tone; the single dotted other-syllable row falls in this group.
bool OtherSyllableOtherTone(const TableRow& r) {
    return RendersOtherSyllable(r) && ZhuyinTone(r.zhuyin) != r.tone;
}
// A zhuyin tone of 5 is read as the neutral dot.
bool HasDot(const TableRow& r) { return ZhuyinTone(r.zhuyin) == 5; }

// One pass collects syllables, keys, groups of identical rows and stroke extremes, then checks
// them against fixed figures.
TEST(Readings6A20To6ECF, RangeFigures) {
    const auto rows = RowsIn(kFirst, kLast);
    ASSERT_EQ(rows.size(), 1200u);

    std::set<std::string> syllables, sortKeys;
    // Keyed by the six texts without the code point, so rows at different code points that print
    // the same fall into one entry.
    std::map<std::vector<std::string>, std::size_t> identical;
    int minStrokes = 99, maxStrokes = 0;
    for (const auto& r : rows) {
        syllables.insert(r.syllable);
        sortKeys.insert(r.sortKey);
        // operator[] starts a new entry at zero before the increment, so a row seen once ends with
        // a count of 1.
        ++identical[{r.pinyin, r.capitalized, r.upper, r.zhuyin, r.strokes, r.sortKey}];
        minStrokes = std::min(minStrokes, r.strokeCount);
        maxStrokes = std::max(maxStrokes, r.strokeCount);
    }
    // Only entries with two or more rows count: the three wū rows in the samples make one group of
    // three. The range has 86 such groups holding 182 rows.
    std::size_t sharedGroups = 0, sharedRows = 0;
    for (const auto& [entries, n] : identical)
        if (n > 1) {
            ++sharedGroups;
            sharedRows += n;
        }

    readings_test::ExpectFigures({
        {"distinct toneless syllables", syllables.size(), 308},
        {"groups of identical rows", sharedGroups, 86},
        {"rows in groups of identical rows", sharedRows, 182},
        {"distinct sort keys", sortKeys.size(), 1096},
        {"fewest strokes", static_cast<std::size_t>(minStrokes), 3},
        {"most strokes", static_cast<std::size_t>(maxStrokes), 28},
    });
    // Tones sum 302+323+183+391+1 = 1200; standard and listed zhuyin give 1138+62 = 1200.
    readings_test::ExpectCounts(rows, {
        {"tone 1 rows", readings_test::InTone(1), 302},
        {"tone 2 rows", readings_test::InTone(2), 323},
        {"tone 3 rows", readings_test::InTone(3), 183},
        {"tone 4 rows", readings_test::InTone(4), 391},
        {"neutral-tone rows", readings_test::InTone(5), 1},
        {"placeholder rows", readings_test::IsPlaceholder, 0},
        {"pinyin beginning with a tone-marked vowel", BeginsWithMarkedLetter, 21},
        {"rows holding the standard zhuyin",
         [](const TableRow& r) { return r.zhuyin == r.standardZhuyin; }, 1138},
        {"rows with a listed zhuyin", [](const TableRow& r) { return r.listedZhuyin(); }, 62},
        {"listed: same syllable, other tone", SameSyllableOtherTone, 25},
        {"listed: same syllable, neutral dot on a toned pinyin",
         [](const TableRow& r) { return SameSyllableOtherTone(r) && HasDot(r); }, 13},
        {"listed: other syllable, same tone", OtherSyllableSameTone, 12},
        {"listed: other syllable, other tone", OtherSyllableOtherTone, 25},
        {"listed: other syllable with the neutral dot",
         [](const TableRow& r) { return OtherSyllableOtherTone(r) && HasDot(r); }, 1},
    });

    // Single-element lists pin the one row for each lone case.
    EXPECT_EQ(readings_test::CodePointsWhere(rows, readings_test::InTone(5)),
              std::vector<char32_t>{0x6C62})
        << "the neutral-tone row";
    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return r.strokeCount == 3; }),
              std::vector<char32_t>{0x6C35})
        << "rows with the fewest strokes";
    // Two rows share the largest count of 28, both shown in the samples.
    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return r.strokeCount == 28; }),
              (std::vector<char32_t>{0x6B1E, 0x6B1F}))
        << "rows with the most strokes";
    // Five rows write ü; three appear in the samples with V in their keys.
    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return r.hasUmlaut; }),
              (std::vector<char32_t>{0x6AD6, 0x6ADA, 0x6C00, 0x6C2F, 0x6C91}))
        << "rows with ü";
}

// Rows given in full; the stroke entry has one digit for 3 and 4 while the key pads it to two.
TEST(Readings6A20To6ECF, NotableRows) {
    readings_test::ExpectRows({
        // first and last row of the range
        {0x6A20, {"mán", "Mán", "MÁN", "ㄇㄢˊ", "15", "MAN2,15;"}},
        {0x6ECF, {"fǔ", "Fǔ", "FǓ", "ㄈㄨˇ", "13", "FU3,13;"}},
        // the neutral tone
        {0x6C62, {"tu", "Tu", "TU", "·ㄊㄨ", "6", "TU5,06;"}},
        // stroke-count extremes; one digit in entry 4, two in the key
        {0x6C35, {"shuǐ", "Shuǐ", "SHUǏ", "ㄕㄨㄟˇ", "3", "SHUI3,03;"}},
        {0x6C34, {"shuǐ", "Shuǐ", "SHUǏ", "ㄕㄨㄟˇ", "4", "SHUI3,04;"}},
        {0x6B1E, {"líng", "Líng", "LÍNG", "ㄌㄧㄥˊ", "28", "LING2,28;"}},
        {0x6B1F, {"guàn", "Guàn", "GUÀN", "ㄍㄨㄢˋ", "28", "GUAN4,28;"}},
        // ü kept in the pinyin entries, V in the key
        {0x6C2F, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "12", "LV4,12;"}},
        {0x6C91, {"nǜ", "Nǜ", "NǛ", "ㄋㄩˋ", "7", "NV4,07;"}},
        {0x6ADA, {"lǘ", "Lǘ", "LǗ", "ㄌㄩˊ", "18", "LV2,18;"}},
        // pinyin beginning with a tone-marked vowel
        {0x6B50, {"ōu", "Ōu", "ŌU", "ㄡ", "15", "OU1,15;"}},
        {0x6AEE, {"è", "È", "È", "ㄜˋ", "20", "E4,20;"}},
        // listed zhuyin: the other five entries still follow the pinyin
        {0x6A22, {"niǎo", "Niǎo", "NIǍO", "ㄇㄨˋ", "15", "NIAO3,15;"}},
        {0x6C07, {"lǔ", "Lǔ", "LǓ", "·ㄌㄨ", "16", "LU3,16;"}},
        {0x6A2D, {"jī", "Jī", "JĪ", "·ㄐㄧ", "15", "JI1,15;"}},
        {0x6AA5, {"yǐ", "Yǐ", "YǏ", "ㄧ", "17", "YI3,17;"}},
        {0x6B38, {"èi", "Èi", "ÈI", "ㄞ", "11", "EI4,11;"}},
        {0x6B3B, {"xū", "Xū", "XŪ", "ㄔㄨㄚ", "12", "XU1,12;"}},
        {0x6EB1, {"zhēn", "Zhēn", "ZHĒN", "ㄑㄧㄣˊ", "13", "ZHEN1,13;"}},
        // zi written with the initial alone
        {0x6E7D, {"zī", "Zī", "ZĪ", "ㄗ", "12", "ZI1,12;"}},
        // identical rows at different code points
        {0x6C59, {"wū", "Wū", "WŪ", "ㄨ", "6", "WU1,06;"}},
        {0x6C5A, {"wū", "Wū", "WŪ", "ㄨ", "6", "WU1,06;"}},
        {0x6C61, {"wū", "Wū", "WŪ", "ㄨ", "6", "WU1,06;"}},
        // same pinyin, strokes and key, different stored zhuyin
        {0x6CB1, {"tuó", "Tuó", "TUÓ", "ㄊㄨㄛˊ", "8", "TUO2,08;"}},
        {0x6CB2, {"tuó", "Tuó", "TUÓ", "ㄉㄨㄛˋ", "8", "TUO2,08;"}},
    });
}

}  // namespace
