// Reading data U+9DB0..U+9FA5, the end of the table: the figures of the range
// and its telling rows.
#include <gtest/gtest.h>

#include <vector>

#include "table_rows.h"

namespace {

using readings_test::RowsIn;
using readings_test::TableRow;

TEST(Readings9DB0To9FA5, Figures) {
    const std::vector<TableRow> rows = RowsIn(0x9DB0, 0x9FA5);
    ASSERT_EQ(rows.size(), 502u);

    readings_test::ExpectCounts(rows, {
        {"rows without a reading", readings_test::IsPlaceholder, 0},
        {"rows without a tone mark (only U+9EB6)", readings_test::InTone(5), 1},
        {"rows listed with their own zhuyin", [](const TableRow& r) { return r.listedZhuyin(); }, 13},
        {"rows with fewer than 5 strokes", [](const TableRow& r) { return r.strokeCount < 5; }, 0},
        {"rows with 5 strokes (U+9E1F, U+9F99)", [](const TableRow& r) { return r.strokeCount == 5; }, 2},
        {"rows with 51 strokes (U+9F98)", [](const TableRow& r) { return r.strokeCount == 51; }, 1},
    });

    // Rows 20400..20901 close the table: 20,902 rows, 125,412 entries.
    const auto& all = readings_test::AllRows();
    ASSERT_EQ(all.size(), 20902u) << "rows of the whole table (125,412 entries)";
    EXPECT_EQ(static_cast<unsigned>(all[20400].codePoint), 0x9DB0u) << "first row of the range";
    EXPECT_EQ(static_cast<unsigned>(all.back().codePoint), 0x9FA5u) << "last row of the table";
}

TEST(Readings9DB0To9FA5, TellingRows) {
    readings_test::ExpectRows({
        // first row of the range
        {0x9DB0, {"yuán", "Yuán", "YUÁN", "ㄩㄢˊ", "21", "YUAN2,21;"}},
        // smallest stroke count, zero-padded in the key
        {0x9E1F, {"niǎo", "Niǎo", "NIǍO", "ㄋㄧㄠˇ", "5", "NIAO3,05;"}},
        {0x9F99, {"lóng", "Lóng", "LÓNG", "ㄌㄨㄥˊ", "5", "LONG2,05;"}},
        // the one row without a tone mark
        {0x9EB6, {"chi", "Chi", "CHI", "·ㄔ", "21", "CHI5,21;"}},
        // largest stroke count of the whole table
        {0x9F98, {"dá", "Dá", "DÁ", "ㄉㄚˊ", "51", "DA2,51;"}},
        // the last block holds two rows; U+9FA5 ends the table
        {0x9FA4, {"xié", "Xié", "XIÉ", "ㄒㄧㄝˊ", "26", "XIE2,26;"}},
        {0x9FA5, {"yù", "Yù", "YÙ", "ㄩˋ", "26", "YU4,26;"}},
    });
}

}  // namespace
