// Figures and sample rows of the readings of U+60C0..U+656F.
#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table_rows.h"

namespace {

using readings_test::RendersOtherSyllable;
using readings_test::RowsIn;
using readings_test::TableRow;
using readings_test::ZhuyinTone;

// Inclusive range: 0x656F - 0x60C0 + 1 = 1200 code points.
constexpr char32_t kFirst = 0x60C0;
constexpr char32_t kLast = 0x656F;

// U+0300..U+036F in UTF-8: 0xCC 0x80..0xBF or 0xCD 0x80..0xAF.
bool HasCombiningMark(const std::string& text) {
    // Checks each adjacent byte pair; the i + 1 bound keeps text[i + 1] in range and makes texts
    // under two bytes return false. Precomposed letters such as ǎ (0xC7 0x8E) have another lead
    // byte and do not count.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if ((lead == 0xCC && next >= 0x80 && next <= 0xBF) ||
            (lead == 0xCD && next >= 0x80 && next <= 0xAF)) {
            return true;
        }
    }
    return false;
}

// Gathers syllables, keys and stroke extremes in one pass, then checks them through figures, row
// counts and exact code-point lists.
TEST(Readings60C0To656F, RangeFigures) {
    const auto rows = RowsIn(kFirst, kLast);
    ASSERT_EQ(rows.size(), 1200u);

    std::set<std::string> syllables;
    std::set<std::string> keys;
    // Start values lie outside the real counts so the first row replaces both; stroke counts are
    // taken to be below 99.
    int minStrokes = 99;
    int maxStrokes = 0;
    for (const auto& row : rows) {
        // Placeholders are not filtered here; the zero placeholder count expected below keeps that
        // from changing the figure.
        syllables.insert(row.syllable);
        // 1096 distinct keys among 1200 rows means some rows share a key, as the two pū rows in
        // the samples do.
        keys.insert(row.sortKey);
        minStrokes = std::min(minStrokes, row.strokeCount);
        maxStrokes = std::max(maxStrokes, row.strokeCount);
    }

    // A stored zhuyin whose syllable matches the pinyin, so only the tone differs; reused below to
    // pick those with the neutral dot.
    auto toneOnly = [](const TableRow& r) { return r.listedZhuyin() && !RendersOtherSyllable(r); };

    readings_test::ExpectFigures({
        {"distinct toneless syllables", syllables.size(), 319},
        {"distinct sort keys", keys.size(), 1096},
        {"smallest stroke count", static_cast<std::size_t>(minStrokes), 3},
        {"largest stroke count", static_cast<std::size_t>(maxStrokes), 28},
    });
    // Tones sum 309+242+253+396 = 1200; standard and stored zhuyin give 1119+81 = 1200, and the
    // stored kinds split the 81 as 32+16+33.
    readings_test::ExpectCounts(rows, {
        {"pinyin in tone 1", readings_test::InTone(1), 309},
        {"pinyin in tone 2", readings_test::InTone(2), 242},
        {"pinyin in tone 3", readings_test::InTone(3), 253},
        {"pinyin in tone 4", readings_test::InTone(4), 396},
        {"neutral-tone pinyin", readings_test::InTone(5), 0},
        {"rows without a reading", readings_test::IsPlaceholder, 0},
        {"zhuyin is the standard rendering",
         [](const TableRow& r) { return !r.placeholder && !r.listedZhuyin(); }, 1119},
        {"zhuyin stored apart from the pinyin", [](const TableRow& r) { return r.listedZhuyin(); }, 81},
        {"stored zhuyin of another tone only", toneOnly, 32},
        {"  of these with the neutral dot",
         [&](const TableRow& r) { return toneOnly(r) && ZhuyinTone(r.zhuyin) == 5; }, 6},
        {"stored zhuyin of another syllable, same tone",
         [](const TableRow& r) { return RendersOtherSyllable(r) && ZhuyinTone(r.zhuyin) == r.tone; }, 16},
        {"stored zhuyin of another syllable and tone",
         [](const TableRow& r) { return RendersOtherSyllable(r) && ZhuyinTone(r.zhuyin) != r.tone; }, 33},
        {"entries with a combining mark",
         [](const TableRow& r) {
             // All four text forms are scanned; an expected count of zero means every mark in the
             // range is written precomposed.
             return HasCombiningMark(r.pinyin) || HasCombiningMark(r.capitalized) ||
                    HasCombiningMark(r.upper) || HasCombiningMark(r.zhuyin);
         },
         0},
    });

    // Exact code-point lists fail on a swapped row even when the number of matching rows stays the
    // same.
    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return r.hasUmlaut; }),
              (std::vector<char32_t>{0x616E, 0x6314, 0x635B, 0x63A0}))
        << "rows that write ü";
    // The two extremes are pinned by code point, matching the figures 3 and 28 checked above.
    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return r.strokeCount == 3; }),
              (std::vector<char32_t>{0x624C, 0x624D}))
        << "rows with the smallest stroke count";
    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return r.strokeCount == 28; }),
              (std::vector<char32_t>{0x6207}))
        << "rows with the largest stroke count";
}

// Rows given in full, grouped by the case each shows; the stroke entry carries no leading zero
// while the key pads it.
TEST(Readings60C0To656F, SampleRows) {
    readings_test::ExpectRows({
        // Ends of the range.
        {0x60C0, {"lǔn", "Lǔn", "LǓN", "ㄌㄨㄣˇ", "11", "LUN3,11;"}},
        {0x656F, {"mǐn", "Mǐn", "MǏN", "ㄇㄧㄣˇ", "13", "MIN3,13;"}},
        // Stroke counts: no leading zero in the count, two digits in the key.
        {0x652E, {"nǎng", "Nǎng", "NǍNG", "ㄋㄤˇ", "25", "NANG3,25;"}},
        {0x652F, {"zhī", "Zhī", "ZHĪ", "ㄓ", "4", "ZHI1,04;"}},
        {0x6207, {"gàng", "Gàng", "GÀNG", "ㄍㄤˋ", "28", "GANG4,28;"}},
        {0x624C, {"shǒu", "Shǒu", "SHǑU", "ㄕㄡˇ", "3", "SHOU3,03;"}},
        {0x624D, {"cái", "Cái", "CÁI", "ㄘㄞˊ", "3", "CAI2,03;"}},
        // ü stays lower case in the capitalised entry and is V in the key.
        {0x63A0, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "11", "LVE4,11;"}},
        {0x616E, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "15", "LV4,15;"}},
        // A pinyin that starts with its marked vowel.
        {0x64DC, {"è", "È", "È", "ㄜˋ", "16", "E4,16;"}},
        {0x6556, {"áo", "Áo", "ÁO", "ㄠˊ", "10", "AO2,10;"}},
        // Stored zhuyin: neutral dot, another syllable, another tone.
        {0x6125, {"yīng", "Yīng", "YĪNG", "·ㄧㄥ", "11", "YING1,11;"}},
        {0x6515, {"xiān", "Xiān", "XIĀN", "ㄐㄧㄢ", "20", "XIAN1,20;"}},
        {0x64DE, {"sòu", "Sòu", "SÒU", "ㄙㄡˇ", "16", "SOU4,16;"}},
        // One pinyin, two zhuyin.
        {0x6252, {"bā", "Bā", "BĀ", "ㄅㄚ", "5", "BA1,05;"}},
        {0x6277, {"bā", "Bā", "BĀ", "ㄠˋ", "7", "BA1,07;"}},
        // Two code points with the same six texts.
        {0x6534, {"pū", "Pū", "PŪ", "ㄆㄨ", "4", "PU1,04;"}},
        {0x6535, {"pū", "Pū", "PŪ", "ㄆㄨ", "4", "PU1,04;"}},
        // Initial alone; a rare syllable.
        {0x6521, {"chī", "Chī", "CHĪ", "ㄔ", "21", "CHI1,21;"}},
        {0x6265, {"dèn", "Dèn", "DÈN", "ㄉㄣˋ", "6", "DEN4,06;"}},
    });
}

}  // namespace
