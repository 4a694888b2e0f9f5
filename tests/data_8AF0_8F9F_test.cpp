// Readings of U+8AF0..U+8F9F: the figures of its two groups of blocks, the
// table rows its blocks land on, and its boundary and special rows.
#include "table_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace {

using readings_test::BeginsWithMarkedLetter;
using readings_test::ExpectCounts;
using readings_test::RowsOf;
using readings_test::TableRow;

auto Strokes(int count) {
    return [count](const TableRow& r) { return r.strokeCount == count; };
}

// Blocks U+8AF0, U+8BB8, U+8CE4..U+8E10 and U+8ED8, U+8F3C.
TEST(Readings8AF0To8F9F, FiguresOfEightBlocks) {
    const std::vector<TableRow> rows = RowsOf(
        {{0x8AF0, 0x8B53}, {0x8BB8, 0x8C1B}, {0x8CE4, 0x8E73}, {0x8ED8, 0x8F9F}});
    ASSERT_EQ(rows.size(), 800u);
    ExpectCounts(rows, {
        {"first-tone pinyin", readings_test::InTone(1), 175},
        {"second-tone pinyin", readings_test::InTone(2), 213},
        {"third-tone pinyin", readings_test::InTone(3), 130},
        {"fourth-tone pinyin", readings_test::InTone(4), 282},
        {"neutral-tone pinyin", readings_test::InTone(5), 0},
        {"placeholders", readings_test::IsPlaceholder, 0},
        {"rows with ü", [](const TableRow& r) { return r.hasUmlaut; }, 0},
        {"pinyin beginning with a tone-marked vowel", BeginsWithMarkedLetter, 18},
        {"stored zhuyin not the standard rendering",
         [](const TableRow& r) { return r.listedZhuyin(); }, 28},
        {"fewer than 4 strokes", [](const TableRow& r) { return r.strokeCount < 4; }, 0},
        {"4 strokes (U+8D1D, U+8F66)", Strokes(4), 2},
        {"26 strokes (U+8DB2, U+8F65)", Strokes(26), 2},
        {"more than 26 strokes", [](const TableRow& r) { return r.strokeCount > 26; }, 0},
    });
}

// Blocks U+8B54, U+8C1C, U+8C80 and U+8E74.
TEST(Readings8AF0To8F9F, FiguresOfFourBlocks) {
    struct Block {
        char32_t first;
        std::size_t tones[5];  // tone 1, 2, 3, 4, neutral
        int fewestStrokes;
        int mostStrokes;
    };
    const Block blocks[] = {
        {0x8B54, {11, 22, 15, 52, 0}, 2, 29},
        {0x8C1C, {29, 26, 14, 31, 0}, 7, 28},
        {0x8C80, {25, 21, 10, 44, 0}, 7, 27},
        {0x8E74, {27, 19, 18, 36, 0}, 7, 28},
    };
    std::vector<TableRow> rows;
    for (const Block& b : blocks) {
        SCOPED_TRACE(testing::Message() << "block U+" << std::hex << std::uppercase
                                        << static_cast<unsigned>(b.first));
        const std::vector<TableRow> block = readings_test::RowsIn(b.first, b.first + 99);
        ASSERT_EQ(block.size(), 100u);
        for (int tone = 1; tone <= 5; ++tone) {
            EXPECT_EQ(readings_test::CountRows(block, readings_test::InTone(tone)), b.tones[tone - 1])
                << "rows of tone " << tone;
        }
        const auto [fewest, most] = std::minmax_element(
            block.begin(), block.end(),
            [](const TableRow& x, const TableRow& y) { return x.strokeCount < y.strokeCount; });
        EXPECT_EQ(fewest->strokeCount, b.fewestStrokes) << "fewest strokes";
        EXPECT_EQ(most->strokeCount, b.mostStrokes) << "most strokes";
        rows.insert(rows.end(), block.begin(), block.end());
    }

    ExpectCounts(rows, {
        {"placeholders", readings_test::IsPlaceholder, 0},
        {"rows with ü", [](const TableRow& r) { return r.hasUmlaut; }, 0},
        {"stored zhuyin not the standard rendering",
         [](const TableRow& r) { return r.listedZhuyin(); }, 9},
    });

    // Rows sharing all six texts with another row of these blocks.
    std::map<std::vector<std::string>, int> seen;
    for (const TableRow& r : rows) {
        ++seen[{r.pinyin, r.capitalized, r.upper, r.zhuyin, r.strokes, r.sortKey}];
    }
    const auto groups = std::count_if(seen.begin(), seen.end(),
                                      [](const auto& entry) { return entry.second > 1; });
    EXPECT_EQ(groups, 31) << "groups of rows with the same six texts";
}

// Each block of 100 starts at row 15600 + 100 * i of the table, entry 6 * row.
TEST(Readings8AF0To8F9F, BlocksSitAtTheirTableRows) {
    const std::vector<TableRow>& all = readings_test::AllRows();
    ASSERT_GE(all.size(), 16800u);
    for (std::size_t i = 0; i < 12; ++i) {
        const std::size_t row = 15600 + 100 * i;
        EXPECT_EQ(all[row].codePoint, static_cast<char32_t>(0x8AF0 + 100 * i)) << "row " << row;
    }
    EXPECT_EQ(all[16799].codePoint, static_cast<char32_t>(0x8F9F)) << "last row of the range";
}

TEST(Readings8AF0To8F9F, SpecialRows) {
    readings_test::ExpectRows({
        // first and last rows of the range and of the block U+8B54
        {0x8AF0, {"xǐ", "Xǐ", "XǏ", "ㄒㄧˇ", "16", "XI3,16;"}},
        {0x8B54, {"zhuàn", "Zhuàn", "ZHUÀN", "ㄓㄨㄢˋ", "19", "ZHUAN4,19;"}},
        {0x8ED7, {"shū", "Shū", "SHŪ", "ㄕㄨ", "11", "SHU1,11;"}},
        {0x8F9F, {"bì", "Bì", "BÌ", "ㄆㄧˋ", "13", "BI4,13;"}},
        // stored zhuyin of another tone or syllable; the key keeps the pinyin's
        {0x8B03, {"xīng", "Xīng", "XĪNG", "·ㄒㄧㄥ", "16", "XING1,16;"}},
        {0x8C03, {"tiáo", "Tiáo", "TIÁO", "ㄉㄧㄠˋ", "10", "TIAO2,10;"}},
        {0x8C63, {"jiān", "Jiān", "JIĀN", "·ㄐㄧㄢ", "13", "JIAN1,13;"}},
        {0x8CC1, {"bì", "Bì", "BÌ", "ㄅㄣ", "12", "BI4,12;"}},
        {0x8E82, {"tà", "Tà", "TÀ", "·ㄉㄚ", "19", "TA4,19;"}},
        {0x8CF9, {"ài", "Ài", "ÀI", "ㄧˋ", "17", "AI4,17;"}},
        // pinyin beginning with its marked vowel
        {0x8AF3, {"ān", "Ān", "ĀN", "ㄢ", "16", "AN1,16;"}},
        {0x8B6A, {"ǎi", "Ǎi", "ǍI", "ㄞˇ", "19", "AI3,19;"}},
        {0x8BB4, {"ōu", "Ōu", "ŌU", "ㄡ", "6", "OU1,06;"}},
        {0x8BF6, {"ēi", "Ēi", "ĒI", "ㄟ", "9", "EI1,09;"}},
        {0x8C5F, {"è", "È", "È", "ㄜˋ", "12", "E4,12;"}},
        // u after j and y: ü in the zhuyin, U in the key
        {0x8C32, {"jué", "Jué", "JUÉ", "ㄐㄩㄝˊ", "14", "JUE2,14;"}},
        {0x8E6B, {"jú", "Jú", "JÚ", "ㄐㄩˊ", "19", "JU2,19;"}},
        {0x8E8D, {"yuè", "Yuè", "YUÈ", "ㄩㄝˋ", "21", "YUE4,21;"}},
        // fewest and most strokes; the key pads the count to two digits
        {0x8BA0, {"yán", "Yán", "YÁN", "ㄧㄢˊ", "2", "YAN2,02;"}},
        {0x8B9F, {"dú", "Dú", "DÚ", "ㄉㄨˊ", "29", "DU2,29;"}},
        {0x8EA8, {"kuí", "Kuí", "KUÍ", "ㄎㄨㄟˊ", "28", "KUI2,28;"}},
        {0x8DB3, {"zú", "Zú", "ZÚ", "ㄗㄨˊ", "7", "ZU2,07;"}},
        {0x8D1D, {"bèi", "Bèi", "BÈI", "ㄅㄟˋ", "4", "BEI4,04;"}},
        {0x8F66, {"chē", "Chē", "CHĒ", "ㄔㄜ", "4", "CHE1,04;"}},
        {0x8DB2, {"zǎn", "Zǎn", "ZǍN", "ㄗㄢˇ", "26", "ZAN3,26;"}},
        {0x8F65, {"lìn", "Lìn", "LÌN", "ㄌㄧㄣˋ", "26", "LIN4,26;"}},
        // same pinyin, different strokes: the higher code point sorts first
        {0x8D70, {"zǒu", "Zǒu", "ZǑU", "ㄗㄡˇ", "7", "ZOU3,07;"}},
        {0x8D71, {"zǒu", "Zǒu", "ZǑU", "ㄗㄡˇ", "6", "ZOU3,06;"}},
        // code points sharing a whole row
        {0x8C3F, {"xī", "Xī", "XĪ", "ㄒㄧ", "17", "XI1,17;"}},
        {0x8C40, {"xī", "Xī", "XĪ", "ㄒㄧ", "17", "XI1,17;"}},
        {0x8C6F, {"xī", "Xī", "XĪ", "ㄒㄧ", "17", "XI1,17;"}},
        {0x8C95, {"xī", "Xī", "XĪ", "ㄒㄧ", "17", "XI1,17;"}},
        {0x8E74, {"cù", "Cù", "CÙ", "ㄘㄨˋ", "19", "CU4,19;"}},
        {0x8E75, {"cù", "Cù", "CÙ", "ㄘㄨˋ", "19", "CU4,19;"}},
    });
    EXPECT_LT(readings_test::RowAt(0x8D71).sortKey, readings_test::RowAt(0x8D70).sortKey)
        << "U+8D71 orders before U+8D70 by its key";
}

}  // namespace
