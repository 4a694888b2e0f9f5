// Readings of U+6ED0..U+737F: the figures of the range, of its blocks of 100
// code points, and its notable rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "table_rows.h"

namespace {

using readings_test::CountRows;
using readings_test::RowsIn;
using readings_test::TableRow;

// Inclusive range: 0x737F - 0x6ED0 + 1 = 1200 code points, split below into twelve blocks of 100.
constexpr char32_t kFirst = 0x6ED0;
constexpr char32_t kLast = 0x737F;

// Smallest stroke count, starting at 99 so the first row replaces it; an empty vector returns 99.
int MinStrokes(const std::vector<TableRow>& rows) {
    int n = 99;
    for (const auto& r : rows) n = std::min(n, r.strokeCount);
    return n;
}

// Largest stroke count, starting at 0; an empty vector returns 0.
int MaxStrokes(const std::vector<TableRow>& rows) {
    int n = 0;
    for (const auto& r : rows) n = std::max(n, r.strokeCount);
    return n;
}

// Range-wide counts and stroke extremes, then the single rows behind each lone case.
TEST(Readings6ED0To737F, RangeFigures) {
    const auto rows = RowsIn(kFirst, kLast);
    // Stops the test on a wrong row count so later figures are not checked against a short or long
    // range.
    ASSERT_EQ(rows.size(), 1200u);

    // The 45 listed rows equal the sum over the twelve blocks in ListedZhuyinPerBlock:
    // 2+7+3+1+6+4+4+4+3+3+4+4 = 45.
    readings_test::ExpectCounts(rows, {
        {"rows with a listed zhuyin", [](const TableRow& r) { return r.listedZhuyin(); }, 45},
        {"placeholder rows", readings_test::IsPlaceholder, 1},
        {"neutral-tone rows", readings_test::InTone(5), 1},
    });
    // The range's most strokes, 33, lies above the 32 that BlockFigures finds as the maximum of
    // the block from 0x7060.
    readings_test::ExpectFigures({
        {"fewest strokes", static_cast<std::size_t>(MinStrokes(rows)), 3},
        {"most strokes", static_cast<std::size_t>(MaxStrokes(rows)), 33},
    });

    // The one placeholder in this range, shown in the samples with the full stop before its
    // zhuyin.
    EXPECT_EQ(readings_test::CodePointsWhere(rows, readings_test::IsPlaceholder),
              std::vector<char32_t>{0x70EA})
        << "the row without a reading";
    // The one neutral-tone row, han, with the dot before its zhuyin.
    EXPECT_EQ(readings_test::CodePointsWhere(rows, readings_test::InTone(5)),
              std::vector<char32_t>{0x7233})
        << "the neutral-tone row";
    // Only 0x7229 reaches 33 strokes.
    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return r.strokeCount == 33; }),
              std::vector<char32_t>{0x7229})
        << "the row with the most strokes";
}

// Each block of 100 code points: where its listed zhuyins stand.
TEST(Readings6ED0To737F, ListedZhuyinPerBlock) {
    // One block: its first code point and the code points expected to hold a listed zhuyin.
    struct Block {
        char32_t first;
        std::vector<char32_t> listed;
    };
    // Starts step by 100 (0x64): 0x6ED0, 0x6F34, 0x6F98 and so on to 0x731C, and 0x731C + 99 =
    // 0x737F, so the twelve blocks cover the range's 1200 rows exactly.
    static const Block kBlocks[] = {
        {0x6ED0, {0x6F1A, 0x6F30}},
        {0x6F34, {0x6F48, 0x6F49, 0x6F4C, 0x6F60, 0x6F66, 0x6F6C, 0x6F75}},
        {0x6F98, {0x6F9A, 0x6FAE, 0x6FF8}},
        {0x6FFC, {0x702D}},
        {0x7060, {0x7083, 0x7098, 0x70AE, 0x70B0, 0x70B6, 0x70B8}},
        {0x70C4, {0x70E5, 0x7112, 0x7118, 0x7127}},
        {0x7128, {0x712F, 0x7154, 0x7156, 0x7176}},
        {0x718C, {0x71A5, 0x71A8, 0x71AC, 0x71B0}},
        {0x71F0, {0x71FE, 0x7213, 0x723B}},
        {0x7254, {0x729B, 0x72A4, 0x72AE}},
        {0x72B8, {0x72BF, 0x72DF, 0x72F5, 0x72F6}},
        {0x731C, {0x7324, 0x7332, 0x7355, 0x7374}},
    };
    // Each block is loaded on its own, so a listed row that moves across a block edge fails in
    // both blocks concerned.
    for (const auto& block : kBlocks) {
        // Adding 99 with an inclusive end gives 100 code points per block.
        const auto rows = RowsIn(block.first, block.first + 99);
        // The message names the block by its start in upper-case hex, for example "block from
        // U+6F34".
        EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return r.listedZhuyin(); }),
                  block.listed)
            << "block from U+" << std::hex << std::uppercase
            << static_cast<unsigned>(block.first);
    }
}

// What the blocks state about their own stroke counts and ü rows.
TEST(Readings6ED0To737F, BlockFigures) {
    // The second block, 0x6F34 + 99 = 0x6F97.
    const auto block6F34 = RowsIn(0x6F34, 0x6F97);
    EXPECT_EQ(MaxStrokes(block6F34), 17) << "most strokes of U+6F34..U+6F97";
    // Only one row of the block reaches its maximum of 17; its neighbour 0x6F81 has the same
    // pinyin with 15.
    EXPECT_EQ(readings_test::CodePointsWhere(block6F34, [](const TableRow& r) { return r.strokeCount == 17; }),
              std::vector<char32_t>{0x6F80})
        << "the row with 17 strokes in U+6F34..U+6F97";

    // The fifth block, 0x7060 + 99 = 0x70C3, holding the 32-stroke row and two 4-stroke rows.
    const auto block7060 = RowsIn(0x7060, 0x70C3);
    EXPECT_EQ(MaxStrokes(block7060), 32) << "most strokes of U+7060..U+70C3";
    EXPECT_EQ(MinStrokes(block7060), 4) << "fewest strokes of U+7060..U+70C3";
    EXPECT_EQ(readings_test::CodePointsWhere(block7060, [](const TableRow& r) { return r.strokeCount == 32; }),
              std::vector<char32_t>{0x706A})
        << "the row with 32 strokes";
    // The two 4-stroke rows are the identical huǒ rows in the samples.
    EXPECT_EQ(readings_test::CodePointsWhere(block7060, [](const TableRow& r) { return r.strokeCount == 4; }),
              (std::vector<char32_t>{0x706B, 0x706C}))
        << "the rows with 4 strokes";
    // 0x7060..0x706A spans 11 code points, so a count of 11 means every row there has 23 to 32
    // strokes.
    EXPECT_EQ(CountRows(RowsIn(0x7060, 0x706A),
                        [](const TableRow& r) { return r.strokeCount >= 23 && r.strokeCount <= 32; }),
              11u)
        << "U+7060..U+706A all have 23 to 32 strokes";

    // Checked on the block's own rows; 0x6FFE is lǜ with 18 strokes in the samples below.
    EXPECT_EQ(readings_test::CodePointsWhere(RowsIn(0x6FFC, 0x705F), [](const TableRow& r) { return r.hasUmlaut; }),
              std::vector<char32_t>{0x6FFE})
        << "the one row with ü in U+6FFC..U+705F";
    // 0x7112 writes lǚ in the pinyin while its listed zhuyin is ·ㄌㄨ; it is also one of the block's
    // listed rows.
    EXPECT_EQ(readings_test::CodePointsWhere(RowsIn(0x70C4, 0x7127), [](const TableRow& r) { return r.hasUmlaut; }),
              std::vector<char32_t>{0x7112})
        << "the one row with ü in U+70C4..U+7127";
}

// Block edges, listed zhuyin beside rows of the same pinyin that keep the standard one, ü, stroke
// extremes and identical rows, each given with all six texts.
TEST(Readings6ED0To737F, NotableRows) {
    readings_test::ExpectRows({
        // first and last row of each block
        {0x6ED0, {"jié", "Jié", "JIÉ", "ㄐㄧㄝˊ", "13", "JIE2,13;"}},
        {0x6F33, {"zhāng", "Zhāng", "ZHĀNG", "ㄓㄤ", "14", "ZHANG1,14;"}},
        {0x6F34, {"chóng", "Chóng", "CHÓNG", "ㄔㄨㄥˊ", "14", "CHONG2,14;"}},
        {0x6F97, {"jiàn", "Jiàn", "JIÀN", "ㄐㄧㄢˋ", "15", "JIAN4,15;"}},
        {0x6F98, {"shān", "Shān", "SHĀN", "ㄕㄢ", "15", "SHAN1,15;"}},
        {0x6FFB, {"wěi", "Wěi", "WĚI", "ㄨㄟˇ", "17", "WEI3,17;"}},
        {0x6FFC, {"luò", "Luò", "LUÒ", "ㄌㄨㄛˋ", "18", "LUO4,18;"}},
        {0x705F, {"zhú", "Zhú", "ZHÚ", "ㄓㄨˊ", "24", "ZHU2,24;"}},
        {0x7060, {"lǎn", "Lǎn", "LǍN", "ㄌㄢˇ", "24", "LAN3,24;"}},
        {0x70C3, {"tīng", "Tīng", "TĪNG", "ㄊㄧㄥ", "9", "TING1,09;"}},
        {0x70C4, {"jiǎo", "Jiǎo", "JIǍO", "ㄐㄧㄠˇ", "10", "JIAO3,10;"}},
        {0x7127, {"zǒng", "Zǒng", "ZǑNG", "ㄘㄨㄥ", "12", "ZONG3,12;"}},
        {0x7128, {"fèng", "Fèng", "FÈNG", "ㄈㄥˋ", "12", "FENG4,12;"}},
        {0x718B, {"xióng", "Xióng", "XIÓNG", "ㄒㄩㄥˊ", "14", "XIONG2,14;"}},
        {0x718C, {"shǎn", "Shǎn", "SHǍN", "ㄕㄢˇ", "14", "SHAN3,14;"}},
        {0x71EF, {"líng", "Líng", "LÍNG", "ㄌㄧㄥˊ", "17", "LING2,17;"}},
        {0x71F0, {"wēi", "Wēi", "WĒI", "ㄨㄟ", "17", "WEI1,17;"}},
        {0x7253, {"bǎng", "Bǎng", "BǍNG", "ㄅㄤˇ", "14", "BANG3,14;"}},
        {0x7254, {"bó", "Bó", "BÓ", "ㄅㄛˊ", "14", "BO2,14;"}},
        {0x72B7, {"guǎng", "Guǎng", "GUǍNG", "ㄍㄨㄤˇ", "6", "GUANG3,06;"}},
        {0x72B8, {"mǎ", "Mǎ", "MǍ", "ㄇㄚˇ", "6", "MA3,06;"}},
        {0x731B, {"měng", "Měng", "MĚNG", "ㄇㄥˇ", "11", "MENG3,11;"}},
        {0x731C, {"cāi", "Cāi", "CĀI", "ㄘㄞ", "11", "CAI1,11;"}},
        {0x737F, {"náo", "Náo", "NÁO", "ㄋㄠˊ", "22", "NAO2,22;"}},
        // listed zhuyin; the other five entries still follow the pinyin
        {0x6F1A, {"òu", "Òu", "ÒU", "ㄡ", "14", "OU4,14;"}},
        {0x6F30, {"bēn", "Bēn", "BĒN", "ㄆㄥ", "14", "BEN1,14;"}},
        {0x6F49, {"kūn", "Kūn", "KŪN", "·ㄎㄨㄣ", "14", "KUN1,14;"}},
        {0x6F60, {"xùn", "Xùn", "XÙN", "ㄙㄨㄣˋ", "15", "XUN4,15;"}},
        {0x6F9A, {"ào", "Ào", "ÀO", "·ㄠ", "14", "AO4,14;"}},
        {0x6FF8, {"cāng", "Cāng", "CĀNG", "·ㄘㄤ", "16", "CANG1,16;"}},
        {0x6FAE, {"kuài", "Kuài", "KUÀI", "ㄏㄨㄟˋ", "16", "KUAI4,16;"}},
        {0x702D, {"shū", "Shū", "SHŪ", "·ㄕㄨ", "19", "SHU1,19;"}},
        {0x7098, {"xìn", "Xìn", "XÌN", "ㄒㄧㄣ", "8", "XIN4,08;"}},
        {0x70B0, {"páo", "Páo", "PÁO", "ㄈㄡˇ", "9", "PAO2,09;"}},
        {0x70E5, {"jù", "Jù", "JÙ", "·ㄔㄣ", "10", "JU4,10;"}},
        {0x7156, {"nuǎn", "Nuǎn", "NUǍN", "ㄒㄩㄢ", "13", "NUAN3,13;"}},
        {0x7176, {"shì", "Shì", "SHÌ", "·ㄕ", "13", "SHI4,13;"}},
        {0x71AC, {"āo", "Āo", "ĀO", "ㄠˊ", "14", "AO1,14;"}},
        {0x71A8, {"yù", "Yù", "YÙ", "ㄩㄣˋ", "15", "YU4,15;"}},
        {0x71FE, {"dào", "Dào", "DÀO", "ㄊㄠ", "18", "DAO4,18;"}},
        {0x72AE, {"quǎn", "Quǎn", "QUǍN", "ㄅㄚˊ", "5", "QUAN3,05;"}},
        {0x72F5, {"máng", "Máng", "MÁNG", "ㄉㄡˋ", "10", "MANG2,10;"}},
        {0x72DF, {"huán", "Huán", "HUÁN", "ㄏㄨㄢ", "9", "HUAN2,09;"}},
        {0x7324, {"hú", "Hú", "HÚ", "ㄍㄨㄟˋ", "12", "HU2,12;"}},
        {0x7374, {"méng", "Méng", "MÉNG", "ㄇㄥˇ", "16", "MENG2,16;"}},
        // same pinyin as a listed row, holding the standard zhuyin
        {0x6FB3, {"ào", "Ào", "ÀO", "ㄠˋ", "15", "AO4,15;"}},
        {0x70AE, {"páo", "Páo", "PÁO", "ㄆㄠˋ", "9", "PAO2,09;"}},
        {0x7157, {"nuǎn", "Nuǎn", "NUǍN", "ㄋㄨㄢˇ", "13", "NUAN3,13;"}},
        {0x7322, {"hú", "Hú", "HÚ", "ㄏㄨˊ", "12", "HU2,12;"}},
        // the placeholder and the neutral tone
        {0x70EA, {"none", "None", "NONE", ".ㄋㄨㄥ", "10", "NONE5,10;"}},
        {0x7233, {"han", "Han", "HAN", "·ㄏㄢ", "14", "HAN5,14;"}},
        // ü kept in the pinyin entries, V in the key; u after j, q, x read as ü in the zhuyin only
        {0x6EE4, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "13", "LV4,13;"}},
        {0x6FFE, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "18", "LV4,18;"}},
        {0x7112, {"lǚ", "Lǚ", "LǙ", "·ㄌㄨ", "10", "LV3,10;"}},
        {0x7208, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "19", "LV4,19;"}},
        {0x704D, {"jué", "Jué", "JUÉ", "ㄐㄩㄝˊ", "21", "JUE2,21;"}},
        {0x7276, {"quàn", "Quàn", "QUÀN", "ㄑㄩㄢˋ", "10", "QUAN4,10;"}},
        {0x72D8, {"xuè", "Xuè", "XUÈ", "ㄒㄩㄝˋ", "8", "XUE4,08;"}},
        // pinyin beginning with a tone-marked vowel; the rare syllable me
        {0x7231, {"ài", "Ài", "ÀI", "ㄞˋ", "10", "AI4,10;"}},
        {0x7352, {"áo", "Áo", "ÁO", "ㄠˊ", "14", "AO2,14;"}},
        {0x6FF9, {"mè", "Mè", "MÈ", "ㄇㄜˋ", "17", "ME4,17;"}},
        // stroke counts: extremes, two-digit padding in the key, equal pinyin with different counts
        {0x6F80, {"sè", "Sè", "SÈ", "ㄙㄜˋ", "17", "SE4,17;"}},
        {0x6F81, {"sè", "Sè", "SÈ", "ㄙㄜˋ", "15", "SE4,15;"}},
        {0x7069, {"yàn", "Yàn", "YÀN", "ㄧㄢˋ", "31", "YAN4,31;"}},
        {0x706A, {"yù", "Yù", "YÙ", "ㄩˋ", "32", "YU4,32;"}},
        {0x7229, {"yù", "Yù", "YÙ", "ㄩˋ", "33", "YU4,33;"}},
        {0x722A, {"zhǎo", "Zhǎo", "ZHǍO", "ㄓㄠˇ", "4", "ZHAO3,04;"}},
        {0x72AC, {"quǎn", "Quǎn", "QUǍN", "ㄑㄩㄢˇ", "4", "QUAN3,04;"}},
        {0x72AD, {"quǎn", "Quǎn", "QUǍN", "ㄑㄩㄢˇ", "3", "QUAN3,03;"}},
        // identical rows at different code points
        {0x706B, {"huǒ", "Huǒ", "HUǑ", "ㄏㄨㄛˇ", "4", "HUO3,04;"}},
        {0x706C, {"huǒ", "Huǒ", "HUǑ", "ㄏㄨㄛˇ", "4", "HUO3,04;"}},
        {0x7097, {"guāng", "Guāng", "GUĀNG", "ㄍㄨㄤ", "8", "GUANG1,08;"}},
        {0x709A, {"guāng", "Guāng", "GUĀNG", "ㄍㄨㄤ", "8", "GUANG1,08;"}},
        {0x709B, {"guāng", "Guāng", "GUĀNG", "ㄍㄨㄤ", "8", "GUANG1,08;"}},
    });
}

}  // namespace
