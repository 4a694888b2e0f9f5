// Reading data U+9900..U+9DAF: the figures of the range and its telling rows.
#include <gtest/gtest.h>

#include <vector>

#include "table_rows.h"

namespace {

using readings_test::RowsIn;
using readings_test::TableRow;

TEST(Readings9900To9DAF, Figures) {
    const std::vector<TableRow> rows = RowsIn(0x9900, 0x9DAF);
    ASSERT_EQ(rows.size(), 1200u);

    readings_test::ExpectCounts(rows, {
        {"rows without a reading", readings_test::IsPlaceholder, 0},
        {"rows without a tone mark (only U+9B98)", readings_test::InTone(5), 1},
        {"rows listed with their own zhuyin", [](const TableRow& r) { return r.listedZhuyin(); }, 28},
        {"rows with fewer than 3 strokes", [](const TableRow& r) { return r.strokeCount < 3; }, 0},
        {"rows with 3 strokes (U+9963, U+9A6C)", [](const TableRow& r) { return r.strokeCount == 3; }, 2},
        {"rows with 33 strokes (U+9C7B)", [](const TableRow& r) { return r.strokeCount == 33; }, 1},
        {"rows with more than 33 strokes", [](const TableRow& r) { return r.strokeCount > 33; }, 0},
    });

    // Rows 19200..20399 of the table; U+9DB0 follows directly.
    const auto& all = readings_test::AllRows();
    ASSERT_GE(all.size(), 20401u);
    EXPECT_EQ(static_cast<unsigned>(all[19200].codePoint), 0x9900u) << "first row of the range";
    EXPECT_EQ(static_cast<unsigned>(all[20399].codePoint), 0x9DAFu) << "last row of the range";
    EXPECT_EQ(static_cast<unsigned>(all[20400].codePoint), 0x9DB0u) << "row after the range";
}

TEST(Readings9900To9DAF, TellingRows) {
    readings_test::ExpectRows({
        // first row of the range
        {0x9900, {"hài", "Hài", "HÀI", "ㄏㄞˋ", "13", "HAI4,13;"}},
        // listed zhuyin of another reading
        {0x990E, {"lè", "Lè", "LÈ", "ㄍㄜ", "14", "LE4,14;"}},
        // smallest stroke count, zero-padded in the key
        {0x9963, {"shí", "Shí", "SHÍ", "ㄕˊ", "3", "SHI2,03;"}},
        {0x9A6C, {"mǎ", "Mǎ", "MǍ", "ㄇㄚˇ", "3", "MA3,03;"}},
        // ü in all three pinyin forms, V in the key
        {0x9A62, {"lǘ", "Lǘ", "LǗ", "ㄌㄩˊ", "26", "LV2,26;"}},
        // the one row without a tone mark
        {0x9B98, {"chou", "Chou", "CHOU", "·ㄔㄡ", "16", "CHOU5,16;"}},
        // one-letter syllable: capitalised and upper case agree
        {0x9C10, {"è", "È", "È", "ㄜˋ", "20", "E4,20;"}},
        // largest stroke count
        {0x9C7B, {"xiān", "Xiān", "XIĀN", "ㄒㄧㄢ", "33", "XIAN1,33;"}},
        // last row of the range
        {0x9DAF, {"yīng", "Yīng", "YĪNG", "ㄧㄥ", "21", "YING1,21;"}},
    });
}

}  // namespace
