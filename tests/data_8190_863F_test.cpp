// Readings of U+8190..U+863F: the range's own figures and its boundary and
// special rows, read back from the built table.
#include "table_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using readings_test::RendersOtherSyllable;
using readings_test::TableRow;

constexpr char32_t kFirst = 0x8190;
constexpr char32_t kLast = 0x863F;

TEST(Readings8190To863F, RangeFigures) {
    const std::vector<TableRow> rows = readings_test::RowsIn(kFirst, kLast);
    ASSERT_EQ(rows.size(), 1200u);

    readings_test::ExpectCounts(rows, {
        {"rows with a first-tone pinyin", readings_test::InTone(1), 282},
        {"rows with a second-tone pinyin", readings_test::InTone(2), 384},
        {"rows with a third-tone pinyin", readings_test::InTone(3), 173},
        {"rows with a fourth-tone pinyin", readings_test::InTone(4), 360},
        {"rows with a neutral-tone pinyin", readings_test::InTone(5), 1},
        {"pinyin beginning with a tone-marked vowel", readings_test::BeginsWithMarkedLetter, 23},
        {"rows with ü", [](const TableRow& r) { return r.hasUmlaut; }, 5},
        {"rows of the syllable lü", [](const TableRow& r) { return r.syllable == "lü"; }, 5},
        {"rows whose stored zhuyin is not the standard rendering",
         [](const TableRow& r) { return r.listedZhuyin(); }, 37},
        {"stored zhuyin differing in tone only",
         [](const TableRow& r) { return r.listedZhuyin() && !RendersOtherSyllable(r); }, 21},
        {"stored zhuyin of another syllable", RendersOtherSyllable, 16},
        {"stored zhuyin of another syllable and another tone",
         [](const TableRow& r) {
             return RendersOtherSyllable(r) && readings_test::ZhuyinTone(r.zhuyin) != r.tone;
         },
         7},
        {"rows with 3 strokes", [](const TableRow& r) { return r.strokeCount == 3; }, 1},
        {"rows with 25 strokes", [](const TableRow& r) { return r.strokeCount == 25; }, 2},
    });

    const auto [fewest, most] = std::minmax_element(
        rows.begin(), rows.end(),
        [](const TableRow& a, const TableRow& b) { return a.strokeCount < b.strokeCount; });
    EXPECT_EQ(fewest->strokeCount, 3) << "fewest strokes of the range";
    EXPECT_EQ(most->strokeCount, 25) << "most strokes of the range";
    EXPECT_EQ(readings_test::RowAt(0x81E0).strokeCount, 25) << "U+81E0 has the most strokes";
}

TEST(Readings8190To863F, SpecialRows) {
    readings_test::ExpectRows({
        // first and last row of the range
        {0x8190, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "16", "LV3,16;"}},
        {0x863F, {"luó", "Luó", "LUÓ", "ㄌㄨㄛˊ", "22", "LUO2,22;"}},
        // the one neutral-tone pinyin
        {0x8514, {"bo", "Bo", "BO", "·ㄅㄛ", "14", "BO5,14;"}},
        // marked ü: kept in the capitals, V in the key
        {0x819F, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "15", "LV4,15;"}},
        // u after j is ü in the zhuyin, U in the key
        {0x8209, {"jǔ", "Jǔ", "JǓ", "ㄐㄩˇ", "16", "JU3,16;"}},
        // pinyin beginning with its marked vowel
        {0x827E, {"ài", "Ài", "ÀI", "ㄞˋ", "5", "AI4,05;"}},
        {0x82CA, {"è", "È", "È", "ㄜˋ", "7", "E4,07;"}},
        // fewest and most strokes
        {0x8279, {"ǎo", "Ǎo", "ǍO", "ㄠˇ", "3", "AO3,03;"}},
        {0x81E1, {"ní", "Ní", "NÍ", "ㄋㄧˊ", "25", "NI2,25;"}},
        // stored zhuyin of another tone or reading; the key keeps the pinyin's
        {0x81A4, {"xuě", "Xuě", "XUĚ", "·ㄒㄩㄝ", "15", "XUE3,15;"}},
        {0x82E7, {"zhù", "Zhù", "ZHÙ", "ㄋㄧㄥˊ", "8", "ZHU4,08;"}},
        // iong after j, tone 1 without a sign
        {0x860F, {"jiōng", "Jiōng", "JIŌNG", "ㄐㄩㄥ", "19", "JIONG1,19;"}},
    });
}

}  // namespace
