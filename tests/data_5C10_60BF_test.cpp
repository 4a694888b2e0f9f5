// Figures and sample rows of the readings of U+5C10..U+60BF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "table_rows.h"

namespace {

using readings_test::RowAt;
using readings_test::RowsIn;
using readings_test::TableRow;

constexpr char32_t kFirst = 0x5C10;
constexpr char32_t kLast = 0x60BF;

TEST(Readings5C10To60BF, FiguresOfTheRange) {
    const std::vector<TableRow> rows = RowsIn(kFirst, kLast);
    ASSERT_EQ(rows.size(), 1200u);

    const auto [fewestRow, mostRow] = std::minmax_element(
        rows.begin(), rows.end(),
        [](const TableRow& a, const TableRow& b) { return a.strokeCount < b.strokeCount; });
    const int fewest = fewestRow->strokeCount, most = mostRow->strokeCount;

    readings_test::ExpectFigures({
        {"fewest strokes", static_cast<std::size_t>(fewest), 2},
        {"most strokes", static_cast<std::size_t>(most), 25},
    });
    readings_test::ExpectCounts(rows, {
        {"placeholder rows", readings_test::IsPlaceholder, 2},
        {"rows with a listed zhuyin", [](const TableRow& r) { return r.listedZhuyin(); }, 65},
        {"rows whose pinyin has no tone mark", readings_test::InTone(5), 1},
        {"rows with the fewest strokes", [fewest](const TableRow& r) { return r.strokeCount == fewest; }, 2},
        {"rows with the most strokes", [most](const TableRow& r) { return r.strokeCount == most; }, 2},
    });

    // The key orders by stroke count before code point.
    EXPECT_LT(RowAt(0x5FC4).sortKey, RowAt(0x5FC3).sortKey) << "忄 sorts before 心";
}

TEST(Readings5C10To60BF, SampleRows) {
    readings_test::ExpectRows({
        // first and last row of the range
        {0x5C10, {"jié", "Jié", "JIÉ", "ㄐㄧㄝˊ", "4", "JIE2,04;"}},
        {0x60BF, {"tiǎn", "Tiǎn", "TIǍN", "ㄊㄧㄢˇ", "11", "TIAN3,11;"}},
        // placeholders
        {0x5C83, {"none", "None", "NONE", ".ㄋㄨㄥ", "6", "NONE5,06;"}},
        {0x5DEA, {"none", "None", "NONE", ".ㄋㄨㄥ", "5", "NONE5,05;"}},
        // the pinyin without a tone mark
        {0x5F2C, {"yi", "Yi", "YI", "·ㄧ", "10", "YI5,10;"}},
        // listed zhuyin: the key still follows the pinyin
        {0x5CBC, {"píng", "Píng", "PÍNG", "·ㄆㄧㄥ", "8", "PING2,08;"}},
        {0x5D00, {"lǎng", "Lǎng", "LǍNG", "ㄌㄤˋ", "10", "LANG3,10;"}},
        {0x5DEE, {"chà", "Chà", "CHÀ", "ㄔㄚ", "9", "CHA4,09;"}},
        {0x5CC7, {"kè", "Kè", "KÈ", "ㄅㄚ", "9", "KE4,09;"}},
        {0x5E53, {"shān", "Shān", "SHĀN", "ㄑㄧㄠ", "14", "SHAN1,14;"}},
        // equal keys, different zhuyin
        {0x5F50, {"jì", "Jì", "JÌ", "ㄒㄩㄝˇ", "3", "JI4,03;"}},
        {0x5F51, {"jì", "Jì", "JÌ", "ㄐㄧˋ", "3", "JI4,03;"}},
        // ü: kept in the pinyin forms, V in the key
        {0x5C61, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "12", "LV3,12;"}},
        {0x5D42, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "12", "LV4,12;"}},
        {0x6067, {"nǜ", "Nǜ", "NǛ", "ㄋㄩˋ", "10", "NV4,10;"}},
        // one-letter pinyin and a tone-marked first letter
        {0x5CE8, {"é", "É", "É", "ㄜˊ", "10", "E2,10;"}},
        {0x5CE9, {"é", "É", "É", "ㄜˊ", "10", "E2,10;"}},
        {0x6004, {"òu", "Òu", "ÒU", "ㄡˋ", "7", "OU4,07;"}},
        // fewest and most strokes
        {0x5DDC, {"kuài", "Kuài", "KUÀI", "ㄎㄨㄞˋ", "2", "KUAI4,02;"}},
        {0x5EF4, {"yǐn", "Yǐn", "YǏN", "ㄧㄣˇ", "2", "YIN3,02;"}},
        {0x5EF3, {"tīng", "Tīng", "TĪNG", "ㄊㄧㄥ", "25", "TING1,25;"}},
        {0x5F60, {"huò", "Huò", "HUÒ", "ㄏㄨㄛˋ", "25", "HUO4,25;"}},
        // keys ordered by stroke count against code-point order
        {0x5FC3, {"xīn", "Xīn", "XĪN", "ㄒㄧㄣ", "4", "XIN1,04;"}},
        {0x5FC4, {"xīn", "Xīn", "XĪN", "ㄒㄧㄣ", "3", "XIN1,03;"}},
    });
}

}  // namespace
