// Reading data U+8FA0..U+944F: the figures of the range and its telling rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "table_rows.h"

namespace {

using readings_test::CountRows;
using readings_test::RowsIn;
using readings_test::TableRow;

struct BlockFigures {
    char32_t first;
    std::size_t tone1, tone2, tone3, tone4, neutral;
    int minStrokes, maxStrokes;
};

// Per block of 100 rows: rows per pinyin tone and the stroke-count range.
const BlockFigures kBlocks[] = {
    {0x8FA0, 16, 30, 11, 42, 1, 3, 21},  {0x9004, 11, 30, 12, 47, 0, 9, 14},
    {0x9068, 31, 30, 10, 29, 0, 4, 22},  {0x90CC, 31, 29, 11, 29, 0, 8, 18},
    {0x9130, 25, 28, 14, 33, 0, 7, 21},  {0x9194, 22, 27, 16, 35, 0, 7, 26},
    {0x91F8, 27, 29, 18, 26, 0, 11, 14}, {0x925C, 28, 22, 20, 30, 0, 12, 15},
    {0x92C0, 24, 33, 10, 33, 0, 14, 16}, {0x9324, 33, 27, 14, 26, 0, 15, 17},
    {0x9388, 28, 27, 16, 29, 0, 16, 19}, {0x93EC, 30, 24, 12, 34, 0, 18, 22},
};

std::size_t WithTone(const std::vector<TableRow>& rows, int tone) {
    return CountRows(rows, [tone](const TableRow& r) { return r.tone == tone; });
}

TEST(Readings8FA0To944F, Figures) {
    for (const BlockFigures& b : kBlocks) {
        SCOPED_TRACE(testing::Message() << "block U+" << std::hex << std::uppercase
                                        << static_cast<unsigned>(b.first));
        const std::vector<TableRow> rows = RowsIn(b.first, b.first + 99);
        ASSERT_EQ(rows.size(), 100u);
        EXPECT_EQ(WithTone(rows, 1), b.tone1) << "rows in tone 1";
        EXPECT_EQ(WithTone(rows, 2), b.tone2) << "rows in tone 2";
        EXPECT_EQ(WithTone(rows, 3), b.tone3) << "rows in tone 3";
        EXPECT_EQ(WithTone(rows, 4), b.tone4) << "rows in tone 4";
        EXPECT_EQ(WithTone(rows, 5), b.neutral) << "rows without a tone mark";
        const auto [lo, hi] = std::minmax_element(
            rows.begin(), rows.end(),
            [](const TableRow& a, const TableRow& c) { return a.strokeCount < c.strokeCount; });
        EXPECT_EQ(lo->strokeCount, b.minStrokes) << "smallest stroke count";
        EXPECT_EQ(hi->strokeCount, b.maxStrokes) << "largest stroke count";
    }

    const std::vector<TableRow> rows = RowsIn(0x8FA0, 0x944F);
    ASSERT_EQ(rows.size(), 1200u);

    readings_test::ExpectCounts(rows, {
        {"rows without a reading", readings_test::IsPlaceholder, 0},
        {"rows without a tone mark (only U+8FBB)", readings_test::InTone(5), 1},
        {"rows listed with their own zhuyin", [](const TableRow& r) { return r.listedZhuyin(); }, 45},
        {"rows with u-umlaut", [](const TableRow& r) { return r.hasUmlaut; }, 5},
        {"rows with 3 strokes (only U+8FB6)", [](const TableRow& r) { return r.strokeCount == 3; }, 1},
        {"rows with fewer than 3 strokes", [](const TableRow& r) { return r.strokeCount < 3; }, 0},
        {"rows with 26 strokes", [](const TableRow& r) { return r.strokeCount == 26; }, 4},
        {"rows with more than 26 strokes", [](const TableRow& r) { return r.strokeCount > 26; }, 0},
    });
    for (char32_t cp : {U'\x91C1', U'\x91C3', U'\x91C4', U'\x91C5'})
        EXPECT_EQ(readings_test::RowAt(cp).strokeCount, 26) << "26 strokes at U+" << std::hex
                                                            << static_cast<unsigned>(cp);

    // The range starts at row 16800 (entry 100,800) and ends at row 17999
    // (entries 107,994..107,999).
    const auto& all = readings_test::AllRows();
    ASSERT_GE(all.size(), 18000u);
    EXPECT_EQ(static_cast<unsigned>(all[16800].codePoint), 0x8FA0u) << "first row of the range";
    EXPECT_EQ(static_cast<unsigned>(all[17999].codePoint), 0x944Fu) << "last row of the range";
}

TEST(Readings8FA0To944F, TellingRows) {
    readings_test::ExpectRows({
        // first row of the range
        {0x8FA0, {"zuì", "Zuì", "ZUÌ", "ㄗㄨㄟˋ", "13", "ZUI4,13;"}},
        // smallest stroke count, zero-padded in the key
        {0x8FB6, {"chuò", "Chuò", "CHUÒ", "ㄔㄨㄛˋ", "3", "CHUO4,03;"}},
        // the one row without a tone mark
        {0x8FBB, {"shi", "Shi", "SHI", "·ㄕ", "5", "SHI5,05;"}},
        // listed zhuyin of another reading; the key follows the pinyin
        {0x8FD8, {"huán", "Huán", "HUÁN", "ㄏㄞˊ", "7", "HUAN2,07;"}},
        // toned vowel first
        {0x8FE9, {"ěr", "Ěr", "ĚR", "ㄦˇ", "8", "ER3,08;"}},
        // iong after j
        {0x9008, {"jiǒng", "Jiǒng", "JIǑNG", "ㄐㄩㄥˇ", "9", "JIONG3,09;"}},
        // u after q: zhuyin ㄩ, key U
        {0x9021, {"qūn", "Qūn", "QŪN", "ㄑㄩㄣ", "10", "QUN1,10;"}},
        // listed neutral dot against a third-tone pinyin
        {0x9027, {"gǔ", "Gǔ", "GǓ", "·ㄍㄨ", "10", "GU3,10;"}},
        {0x9068, {"áo", "Áo", "ÁO", "ㄠˊ", "13", "AO2,13;"}},
        // listed zhuyin without tone mark
        {0x9099, {"máng", "Máng", "MÁNG", "ㄇㄤ", "5", "MANG2,05;"}},
        // the five rows with ü
        {0x90D8, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "8", "LV3,08;"}},
        {0x91F9, {"nǚ", "Nǚ", "NǙ", "ㄋㄩˇ", "11", "NV3,11;"}},
        {0x92C1, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "14", "LV3,14;"}},
        {0x92DD, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "15", "LVE4,15;"}},
        {0x92E2, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "15", "LVE4,15;"}},
        // largest stroke count
        {0x91C3, {"shī", "Shī", "SHĪ", "ㄕ", "26", "SHI1,26;"}},
        // listed zhuyin of tone 4 against a second-tone pinyin
        {0x91CF, {"liáng", "Liáng", "LIÁNG", "ㄌㄧㄤˋ", "12", "LIANG2,12;"}},
        {0x928E, {"qióng", "Qióng", "QIÓNG", "ㄑㄩㄥ", "14", "QIONG2,14;"}},
        // listed zhuyin of another syllable with the neutral dot
        {0x92F2, {"bīng", "Bīng", "BĪNG", "·ㄅㄧㄠ", "15", "BING1,15;"}},
        // rare syllable nou
        {0x9392, {"nòu", "Nòu", "NÒU", "ㄋㄡˋ", "18", "NOU4,18;"}},
        {0x93C2, {"ōu", "Ōu", "ŌU", "ㄡ", "19", "OU1,19;"}},
        // last row of the range
        {0x944F, {"níng", "Níng", "NÍNG", "ㄋㄧㄥˊ", "22", "NING2,22;"}},
    });
}

}  // namespace
