// Readings of U+8640..U+8AEF: the figures of its two groups of blocks, the
// table rows its blocks land on, and its boundary and special rows.
#include "table_rows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

using readings_test::BeginsWithMarkedLetter;
using readings_test::ExpectCounts;
using readings_test::RendersOtherSyllable;
using readings_test::RowsOf;
using readings_test::TableRow;

auto Strokes(int count) {
    return [count](const TableRow& r) { return r.strokeCount == count; };
}

// Blocks U+8640, U+876C, U+8960 and U+89C4.
TEST(Readings8640To8AEF, FiguresOfFourBlocks) {
    const std::vector<TableRow> rows =
        RowsOf({{0x8640, 0x86A3}, {0x876C, 0x87CF}, {0x8960, 0x8A27}});
    ASSERT_EQ(rows.size(), 400u);
    ExpectCounts(rows, {
        {"first-tone pinyin", readings_test::InTone(1), 94},
        {"second-tone pinyin", readings_test::InTone(2), 135},
        {"third-tone pinyin", readings_test::InTone(3), 51},
        {"fourth-tone pinyin", readings_test::InTone(4), 120},
        {"neutral-tone pinyin", readings_test::InTone(5), 0},
        {"placeholders", readings_test::IsPlaceholder, 0},
        {"pinyin beginning with a tone-marked vowel", BeginsWithMarkedLetter, 4},
        {"rows with ü", [](const TableRow& r) { return r.hasUmlaut; }, 2},
        {"stored zhuyin not the standard rendering",
         [](const TableRow& r) { return r.listedZhuyin(); }, 10},
        {"stored zhuyin differing in tone only",
         [](const TableRow& r) { return r.listedZhuyin() && !RendersOtherSyllable(r); }, 6},
        {"stored zhuyin of another syllable", RendersOtherSyllable, 4},
        {"stored zhuyin of another syllable and another tone",
         [](const TableRow& r) {
             return RendersOtherSyllable(r) && readings_test::ZhuyinTone(r.zhuyin) != r.tone;
         },
         3},
        {"fewer than 4 strokes", [](const TableRow& r) { return r.strokeCount < 4; }, 0},
        {"4 strokes (U+89C1)", Strokes(4), 1},
        {"29 strokes (U+864B)", Strokes(29), 1},
        {"more than 29 strokes", [](const TableRow& r) { return r.strokeCount > 29; }, 0},
    });
}

// The other eight blocks: U+86A4..U+876B, U+87D0..U+895F, U+8A28..U+8AEF.
TEST(Readings8640To8AEF, FiguresOfEightBlocks) {
    const std::vector<TableRow> rows =
        RowsOf({{0x86A4, 0x876B}, {0x87D0, 0x895F}, {0x8A28, 0x8AEF}});
    ASSERT_EQ(rows.size(), 800u);
    ExpectCounts(rows, {
        {"first-tone pinyin", readings_test::InTone(1), 179},
        {"second-tone pinyin", readings_test::InTone(2), 249},
        {"third-tone pinyin", readings_test::InTone(3), 126},
        {"fourth-tone pinyin", readings_test::InTone(4), 246},
        {"neutral-tone pinyin", readings_test::InTone(5), 0},
        {"placeholders", readings_test::IsPlaceholder, 0},
        {"pinyin beginning with a tone-marked vowel", BeginsWithMarkedLetter, 11},
        {"rows with ü", [](const TableRow& r) { return r.hasUmlaut; }, 4},
        {"stored zhuyin not the standard rendering",
         [](const TableRow& r) { return r.listedZhuyin(); }, 28},
        {"fewer than 5 strokes", [](const TableRow& r) { return r.strokeCount < 5; }, 0},
        {"5 strokes (U+8864)", Strokes(5), 1},
        {"27 strokes (U+883D..U+883F)", Strokes(27), 3},
        {"more than 27 strokes", [](const TableRow& r) { return r.strokeCount > 27; }, 0},
    });
}

// Each block of 100 starts at row 14400 + 100 * i of the table, entry 6 * row.
TEST(Readings8640To8AEF, BlocksSitAtTheirTableRows) {
    const std::vector<TableRow>& all = readings_test::AllRows();
    ASSERT_GE(all.size(), 15600u);
    for (std::size_t i = 0; i < 12; ++i) {
        const std::size_t row = 14400 + 100 * i;
        EXPECT_EQ(all[row].codePoint, static_cast<char32_t>(0x8640 + 100 * i)) << "row " << row;
    }
    EXPECT_EQ(all[15599].codePoint, static_cast<char32_t>(0x8AEF)) << "last row of the range";
}

TEST(Readings8640To8AEF, SpecialRows) {
    readings_test::ExpectRows({
        // first and last row of the range, first row of the block U+86A4
        {0x8640, {"jī", "Jī", "JĪ", "ㄐㄧ", "22", "JI1,22;"}},
        {0x86A4, {"zǎo", "Zǎo", "ZǍO", "ㄗㄠˇ", "9", "ZAO3,09;"}},
        {0x8AEF, {"zhuān", "Zhuān", "ZHUĀN", "ㄓㄨㄢ", "16", "ZHUAN1,16;"}},
        // ü: kept in the capitals, V in the key, padded stroke count
        {0x8650, {"nüè", "Nüè", "NÜÈ", "ㄋㄩㄝˋ", "9", "NVE4,09;"}},
        {0x8651, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "10", "LV4,10;"}},
        {0x8842, {"nǜ", "Nǜ", "NǛ", "ㄋㄩˋ", "9", "NV4,09;"}},
        {0x8844, {"nǜ", "Nǜ", "NǛ", "ㄋㄩˋ", "10", "NV4,10;"}},
        {0x891B, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "14", "LV3,14;"}},
        {0x8938, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "16", "LV3,16;"}},
        // a syllable outside the usual tables, rendered by composition
        {0x8985, {"fiào", "Fiào", "FIÀO", "ㄈㄧㄠˋ", "13", "FIAO4,13;"}},
        // same pinyin and key, one stored zhuyin with the neutral dot
        {0x87C6, {"má", "Má", "MÁ", "ㄇㄚˊ", "16", "MA2,16;"}},
        {0x87C7, {"má", "Má", "MÁ", "·ㄇㄚ", "16", "MA2,16;"}},
        // stored zhuyin of another tone or syllable; the key keeps the pinyin's
        {0x878B, {"sǒu", "Sǒu", "SǑU", "ㄙㄡ", "15", "SOU3,15;"}},
        {0x86F8, {"xiāo", "Xiāo", "XIĀO", "ㄕㄠ", "13", "XIAO1,13;"}},
        {0x87D0, {"chán", "Chán", "CHÁN", "·ㄔㄤ", "17", "CHAN2,17;"}},
        {0x891A, {"zhǔ", "Zhǔ", "ZHǓ", "ㄔㄨˇ", "13", "ZHU3,13;"}},
        {0x8AB0, {"shuí", "Shuí", "SHUÍ", "ㄕㄟˊ", "15", "SHUI2,15;"}},
        // pinyin beginning with its marked vowel
        {0x87AF, {"áo", "Áo", "ÁO", "ㄠˊ", "16", "AO2,16;"}},
        {0x86FE, {"é", "É", "É", "ㄜˊ", "13", "E2,13;"}},
        {0x88BB, {"ér", "Ér", "ÉR", "ㄦˊ", "11", "ER2,11;"}},
        {0x8A92, {"ēi", "Ēi", "ĒI", "ㄟ", "14", "EI1,14;"}},
        // fewest and most strokes
        {0x89C1, {"jiàn", "Jiàn", "JIÀN", "ㄐㄧㄢˋ", "4", "JIAN4,04;"}},
        {0x864B, {"mén", "Mén", "MÉN", "ㄇㄣˊ", "29", "MEN2,29;"}},
        {0x8864, {"yī", "Yī", "YĪ", "ㄧ", "5", "YI1,05;"}},
        {0x883D, {"jié", "Jié", "JIÉ", "ㄐㄧㄝˊ", "27", "JIE2,27;"}},
        {0x883E, {"zhú", "Zhú", "ZHÚ", "ㄓㄨˊ", "27", "ZHU2,27;"}},
        {0x883F, {"zhuó", "Zhuó", "ZHUÓ", "ㄓㄨㄛˊ", "27", "ZHUO2,27;"}},
        // two code points sharing a whole row
        {0x8A32, {"yì", "Yì", "YÌ", "ㄧˋ", "11", "YI4,11;"}},
        {0x8A33, {"yì", "Yì", "YÌ", "ㄧˋ", "11", "YI4,11;"}},
    });
}

}  // namespace
