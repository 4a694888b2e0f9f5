// Figures and sample rows of the readings U+7380..U+782F.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "table_rows.h"

namespace {

using readings_test::RowsIn;
using readings_test::TableRow;

TEST(Readings7380To782F, FiguresOfTheRange) {
    const std::vector<TableRow> rows = RowsIn(0x7380, 0x782F);
    ASSERT_EQ(rows.size(), 1200u) << "rows of the range";

    auto inTone = [](int tone) {
        return [tone](const TableRow& r) { return !r.placeholder && r.tone == tone; };
    };
    readings_test::ExpectCounts(rows, {
        {"rows in tone 1", inTone(1), 274},
        {"rows in tone 2", inTone(2), 341},
        {"rows in tone 3", inTone(3), 202},
        {"rows in tone 4", inTone(4), 374},
        {"rows in the neutral tone", inTone(5), 2},
        {"placeholder rows", readings_test::IsPlaceholder, 7},
        {"rows with a listed zhuyin", [](const TableRow& r) { return r.listedZhuyin(); }, 41},
    });

    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return !r.placeholder && r.tone == 5; }),
              (std::vector<char32_t>{0x74F2, 0x7684}))
        << "neutral-tone rows";
    EXPECT_EQ(readings_test::CodePointsWhere(rows, readings_test::IsPlaceholder),
              (std::vector<char32_t>{0x74E7, 0x74F0, 0x74F1, 0x74F8, 0x74FC, 0x7505, 0x7553}))
        << "placeholder rows";

    const auto [lowest, highest] = std::minmax_element(
        rows.begin(), rows.end(),
        [](const TableRow& a, const TableRow& b) { return a.strokeCount < b.strokeCount; });
    EXPECT_EQ(lowest->strokeCount, 4) << "smallest stroke count";
    EXPECT_EQ(highest->strokeCount, 30) << "largest stroke count";
    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return r.strokeCount == 4; }),
              (std::vector<char32_t>{0x738B, 0x74E6}))
        << "rows with the smallest stroke count";
    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return r.strokeCount == 30; }),
              (std::vector<char32_t>{0x7675}))
        << "rows with the largest stroke count";
}

TEST(Readings7380To782F, SampleRows) {
    readings_test::ExpectRows({
        // first and last row of the range
        {0x7380, {"luó", "Luó", "LUÓ", "ㄌㄨㄛˊ", "22", "LUO2,22;"}},
        {0x782F, {"pīng", "Pīng", "PĪNG", "ㄆㄧㄥ", "10", "PING1,10;"}},
        // one-digit stroke count padded in the key only
        {0x7384, {"xuán", "Xuán", "XUÁN", "ㄒㄩㄢˊ", "5", "XUAN2,05;"}},
        // ü after l and n
        {0x7565, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "11", "LVE4,11;"}},
        {0x759F, {"nüè", "Nüè", "NÜÈ", "ㄋㄩㄝˋ", "8", "NVE4,08;"}},
        // pinyin that begins with a tone-marked vowel
        {0x73E5, {"ěr", "Ěr", "ĚR", "ㄦˇ", "10", "ER3,10;"}},
        {0x73F4, {"é", "É", "É", "ㄜˊ", "11", "E2,11;"}},
        // neutral tone
        {0x7684, {"de", "De", "DE", "·ㄉㄜ", "8", "DE5,08;"}},
        // zhuyin of another tone: the key keeps the pinyin's tone
        {0x7411, {"suǒ", "Suǒ", "SUǑ", "·ㄙㄨㄛ", "11", "SUO3,11;"}},
        // two-syllable zhuyin beside a pinyin without a mark
        {0x74F2, {"wa", "Wa", "WA", "ㄊㄨㄣˊㄨㄚˇ", "8", "WA5,08;"}},
        // stroke-count ends of the range
        {0x738B, {"wáng", "Wáng", "WÁNG", "ㄨㄤˊ", "4", "WANG2,04;"}},
        {0x74E6, {"wǎ", "Wǎ", "WǍ", "ㄨㄚˇ", "4", "WA3,04;"}},
        {0x7675, {"luán", "Luán", "LUÁN", "ㄌㄨㄢˊ", "30", "LUAN2,30;"}},
        // placeholders, two of them adjacent
        {0x74E7, {"none", "None", "NONE", ".ㄋㄨㄥ", "6", "NONE5,06;"}},
        {0x74F0, {"none", "None", "NONE", ".ㄋㄨㄥ", "8", "NONE5,08;"}},
        {0x74F1, {"none", "None", "NONE", ".ㄋㄨㄥ", "8", "NONE5,08;"}},
    });
}

}  // namespace
