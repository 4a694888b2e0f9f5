// Reading data of U+52B0..U+575F: the figures of the range and its telling rows.
#include <algorithm>
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "table_rows.h"

namespace {

using readings_test::IsTwoSyllableZhuyin;
using readings_test::RendersOtherSyllable;
using readings_test::RowAt;
using readings_test::RowsIn;
using readings_test::TableRow;
using readings_test::ZhuyinTone;

constexpr char32_t kWholeRow = 0x5462;  // its key departs from its pinyin

// Rows of the line of listed zhuyins (the row given whole stands apart).
bool Listed(const TableRow& r) { return r.listedZhuyin() && r.codePoint != kWholeRow; }
bool OtherTone(const TableRow& r) {
    return Listed(r) && !r.standardZhuyin.empty() && !RendersOtherSyllable(r);
}
bool OtherSyllable(const TableRow& r) {
    return Listed(r) && !r.standardZhuyin.empty() && RendersOtherSyllable(r);
}

TEST(Readings52B0To575F, FiguresOfTheRange) {
    const auto rows = RowsIn(0x52B0, 0x575F);
    ASSERT_EQ(rows.size(), 1200u);

    const auto& all = readings_test::AllRows();
    ASSERT_GE(all.size(), 2400u);
    std::size_t outOfPlace = 0;
    for (std::size_t i = 1200; i < 2400; ++i) {
        if (all[i].codePoint != 0x4E00 + i) ++outOfPlace;
    }
    EXPECT_EQ(all[1200].pinyin, "miǎo") << "entry 7200";
    EXPECT_EQ(outOfPlace, 0u) << "rows 1200..2399 not holding U+52B0..U+575F in order";

    readings_test::ExpectCounts(rows, {
        {"rows in tone 1", readings_test::InTone(1), 341},
        {"rows in tone 2", readings_test::InTone(2), 277},
        {"rows in tone 3", readings_test::InTone(3), 188},
        {"rows in tone 4", readings_test::InTone(4), 375},
        {"rows in the neutral tone", readings_test::InTone(5), 12},
        {"placeholder rows", readings_test::IsPlaceholder, 7},
        {"listed zhuyins", Listed, 112},
        {"listed zhuyins of another tone", OtherTone, 45},
        {"listed zhuyins of another syllable", OtherSyllable, 66},
        {"listed zhuyins of another syllable and another tone",
         [](const TableRow& r) { return OtherSyllable(r) && ZhuyinTone(r.zhuyin) != r.tone; }, 34},
        {"listed zhuyins of two syllables", IsTwoSyllableZhuyin, 4},
        {"listed zhuyins without a standard rendering",
         [](const TableRow& r) { return Listed(r) && r.standardZhuyin.empty(); }, 1},
    });

    const auto [fewest, most] = std::minmax_element(
        rows.begin(), rows.end(),
        [](const TableRow& a, const TableRow& b) { return a.strokeCount < b.strokeCount; });
    EXPECT_EQ(fewest->strokeCount, 2) << "fewest strokes";
    EXPECT_EQ(most->strokeCount, 30) << "most strokes";
    EXPECT_EQ(RowAt(0x53B5).strokeCount, 30) << "the row with the most strokes";
}

TEST(Readings52B0To575F, TellingRows) {
    readings_test::ExpectRows({
        // first and last row; fewest and most strokes
        {0x52B0, {"miǎo", "Miǎo", "MIǍO", "ㄇㄧㄠˇ", "7", "MIAO3,07;"}},
        {0x575F, {"fén", "Fén", "FÉN", "ㄈㄣˊ", "7", "FEN2,07;"}},
        {0x5315, {"bǐ", "Bǐ", "BǏ", "ㄅㄧˇ", "2", "BI3,02;"}},
        {0x53B5, {"yuán", "Yuán", "YUÁN", "ㄩㄢˊ", "30", "YUAN2,30;"}},
        // placeholder
        {0x5301, {"none", "None", "NONE", ".ㄋㄨㄥ", "4", "NONE5,04;"}},
        // neutral tone, with and without the dot
        {0x5417, {"ma", "Ma", "MA", "·ㄇㄚ", "6", "MA5,06;"}},
        {0x554A, {"a", "A", "A", "ㄚ", "10", "A5,10;"}},
        {0x5307, {"yì", "Yì", "YÌ", "·ㄧ", "5", "YI4,05;"}},
        // the key of another syllable and tone
        {0x5462, {"ne", "Ne", "NE", "ㄋㄜ", "8", "NI2,08;"}},
        // syllabic nasals
        {0x55EF, {"ň", "Ň", "Ň", "ㄫˊ", "13", "N3,13;"}},
        {0x5463, {"m", "M", "M", "ㄇˊ", "8", "M5,08;"}},
        // yo, rendered ㄧㄛ; one-letter o
        {0x54DF, {"yō", "Yō", "YŌ", "ㄧㄛ", "9", "YO1,09;"}},
        {0x5537, {"yō", "Yō", "YŌ", "ㄧㄛ", "11", "YO1,11;"}},
        {0x55B2, {"yō", "Yō", "YŌ", "ㄧㄛ", "12", "YO1,12;"}},
        {0x5662, {"ō", "Ō", "Ō", "ㄛ", "15", "O1,15;"}},
        // zhuyin of two syllables, the first in tone 1 without a sign
        {0x540B, {"dòu", "Dòu", "DÒU", "ㄧㄥㄘㄨㄣˋ", "6", "DOU4,06;"}},
        {0x544E, {"chǐ", "Chǐ", "CHǏ", "ㄧㄥㄔˇ", "7", "CHI3,07;"}},
        {0x55E7, {"jiā", "Jiā", "JIĀ", "ㄐㄧㄚㄌㄨㄣˊ", "13", "JIA1,13;"}},
        {0x565A, {"xún", "Xún", "XÚN", "ㄧㄥㄒㄩㄣˊ", "15", "XUN2,15;"}},
        // zhuyin of another reading
        {0x5361, {"qiǎ", "Qiǎ", "QIǍ", "ㄎㄚˇ", "5", "QIA3,05;"}},
        // ü, and a pinyin that begins with a marked vowel
        {0x5719, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "14", "LVE4,14;"}},
        {0x53C6, {"ài", "Ài", "ÀI", "ㄞˋ", "14", "AI4,14;"}},
    });
}

}  // namespace
