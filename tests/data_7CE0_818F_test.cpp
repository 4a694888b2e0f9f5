// Readings of U+7CE0..U+818F: the range's own figures and its boundary and
// special rows, read back from the built table.
#include "table_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using readings_test::TableRow;

constexpr char32_t kFirst = 0x7CE0;
constexpr char32_t kLast = 0x818F;

TEST(Readings7CE0To818F, RangeFigures) {
    const std::vector<TableRow> rows = readings_test::RowsIn(kFirst, kLast);
    ASSERT_EQ(rows.size(), 1200u);

    readings_test::ExpectCounts(rows, {
        {"rows with a first-tone pinyin", readings_test::InTone(1), 291},
        {"rows with a second-tone pinyin", readings_test::InTone(2), 311},
        {"rows with a third-tone pinyin", readings_test::InTone(3), 217},
        {"rows with a fourth-tone pinyin", readings_test::InTone(4), 379},
        {"rows with a neutral-tone pinyin", readings_test::InTone(5), 1},
        {"placeholder rows", readings_test::IsPlaceholder, 1},
        {"rows whose stored zhuyin is not the standard rendering",
         [](const TableRow& r) { return r.listedZhuyin(); }, 33},
    });

    const auto [fewest, most] = std::minmax_element(
        rows.begin(), rows.end(),
        [](const TableRow& a, const TableRow& b) { return a.strokeCount < b.strokeCount; });
    EXPECT_EQ(fewest->strokeCount, 3) << "fewest strokes of the range";
    EXPECT_EQ(most->strokeCount, 29) << "most strokes of the range";
}

TEST(Readings7CE0To818F, SpecialRows) {
    readings_test::ExpectRows({
        // first and last row of the range
        {0x7CE0, {"kāng", "Kāng", "KĀNG", "ㄎㄤ", "17", "KANG1,17;"}},
        {0x818F, {"gāo", "Gāo", "GĀO", "ㄍㄠ", "14", "GAO1,14;"}},
        // the one neutral-tone pinyin: dot before the zhuyin, tone digit 5
        {0x7E68, {"da", "Da", "DA", "·ㄉㄚ", "18", "DA5,18;"}},
        // the one ideograph without a reading
        {0x8126, {"none", "None", "NONE", ".ㄋㄨㄥ", "11", "NONE5,11;"}},
        // one-digit stroke count: bare in entry 4, padded in the key
        {0x80C8, {"bá", "Bá", "BÁ", "ㄅㄚˊ", "9", "BA2,09;"}},
        // stored zhuyin of another tone or reading; the key keeps the pinyin's tone
        {0x7CEC, {"shǔ", "Shǔ", "SHǓ", "·ㄕㄨ", "19", "SHU3,19;"}},
        {0x814C, {"ā", "Ā", "Ā", "ㄧㄢ", "12", "A1,12;"}},
    });
}

}  // namespace
