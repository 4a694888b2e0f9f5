// Figures and sample rows of the readings U+7830..U+7CDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "table_rows.h"

namespace {

using readings_test::CountRows;
using readings_test::IsTwoSyllableZhuyin;
using readings_test::RowAt;
using readings_test::RowsIn;
using readings_test::TableRow;
using readings_test::ZhuyinTone;

// Reads the 1200 rows of U+7830..U+7CDF and checks them four ways: counts under predicates, counts
// of distinct texts, which code points hold the neutral tone and the stroke extremes, and key
// sharing between chosen rows.
TEST(Readings7830To7CDF, FiguresOfTheRange) {
    const std::vector<TableRow> rows = RowsIn(0x7830, 0x7CDF);
    ASSERT_EQ(rows.size(), 1200u) << "rows of the range";

    // Placeholders are excluded, so the five tone counts cover every non-placeholder row: 289 +
    // 320 + 179 + 410 + 2 = 1200, which matches the placeholder count of 0.
    auto inTone = [](int tone) {
        return [tone](const TableRow& r) { return !r.placeholder && r.tone == tone; };
    };
    auto listed = [](const TableRow& r) { return !r.placeholder && r.listedZhuyin(); };
    // Picks listed rows whose zhuyin and standard zhuyin agree once tones are dropped, so they
    // differ only in tone. For example, U+7981 has pinyin jīn but stores ㄐㄧㄣˋ.
    auto toneKind = [listed](const TableRow& r) {
        return listed(r) && r.zhuyinToneless() == r.standardToneless();
    };
    // Takes the listed rows left after removing the tone-only cases and the two-syllable zhuyins.
    // The expected counts 35 + 2 + 13 + 8 add up to the 58 listed rows.
    auto otherReading = [listed, toneKind](const TableRow& r) {
        return listed(r) && !toneKind(r) && !IsTwoSyllableZhuyin(r);
    };
    readings_test::ExpectCounts(rows, {
        {"rows in tone 1", inTone(1), 289},
        {"rows in tone 2", inTone(2), 320},
        {"rows in tone 3", inTone(3), 179},
        {"rows in tone 4", inTone(4), 410},
        {"rows without a tone mark", inTone(5), 2},
        {"placeholder rows", readings_test::IsPlaceholder, 0},
        {"rows with ü", [](const TableRow& r) { return r.hasUmlaut; }, 7},
        {"rows with ü after l or n",
         [](const TableRow& r) { return r.hasUmlaut && (r.syllable[0] == 'l' || r.syllable[0] == 'n'); }, 7},
        {"zhuyin exceptions", listed, 58},
        {"exceptions of another tone", toneKind, 35},
        {"exceptions of another reading, same tone",
         [otherReading](const TableRow& r) { return otherReading(r) && ZhuyinTone(r.zhuyin) == r.tone; }, 2},
        {"exceptions of another reading and tone",
         [otherReading](const TableRow& r) { return otherReading(r) && ZhuyinTone(r.zhuyin) != r.tone; }, 13},
        {"two-syllable zhuyins", [listed](const TableRow& r) { return listed(r) && IsTwoSyllableZhuyin(r); }, 8},
        {"two-syllable zhuyins that begin with the pinyin's own syllable",
         [](const TableRow& r) {
             // The size check rules out a zhuyin equal to the standard one, and rfind at position
             // 0 is a prefix test. For example, U+7ACF stores ㄑㄧㄢㄕㄥ, which starts with ㄑㄧㄢ. This
             // predicate does not require the row to be listed.
             return IsTwoSyllableZhuyin(r) && r.zhuyin.size() > r.standardZhuyin.size() &&
                    r.zhuyin.rfind(r.standardZhuyin, 0) == 0;
         },
         7},
    });

    // Sets drop duplicates. Only 1078 distinct keys across 1200 rows shows that keys repeat, as
    // they do for U+7914 and U+7915.
    std::set<std::string> pinyins, zhuyins, keys;
    for (const TableRow& r : rows) {
        pinyins.insert(r.pinyin);
        zhuyins.insert(r.zhuyin);
        keys.insert(r.sortKey);
    }
    readings_test::ExpectFigures({
        {"distinct pinyin texts", pinyins.size(), 534},
        {"distinct zhuyin texts", zhuyins.size(), 548},
        {"distinct sort keys", keys.size(), 1078},
    });

    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return !r.placeholder && r.tone == 5; }),
              (std::vector<char32_t>{0x7B7D, 0x7C42}))
        << "rows without a tone mark";

    // The comparator looks at stroke counts only, so just the extreme values are checked here. The
    // rows that hold them are checked separately below.
    const auto [lowest, highest] = std::minmax_element(
        rows.begin(), rows.end(),
        [](const TableRow& a, const TableRow& b) { return a.strokeCount < b.strokeCount; });
    EXPECT_EQ(lowest->strokeCount, 4) << "smallest stroke count";
    EXPECT_EQ(highest->strokeCount, 32) << "largest stroke count";
    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return r.strokeCount == 4; }),
              (std::vector<char32_t>{0x793B, 0x79B8}))
        << "rows with the smallest stroke count";
    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return r.strokeCount == 32; }),
              (std::vector<char32_t>{0x7C72}))
        << "rows with the largest stroke count";

    EXPECT_EQ(RowAt(0x7914).sortKey, RowAt(0x7915).sortKey) << "equal rows share a key";
    // U+7947 stores ㄑㄧˊ and U+7949 stores ㄓˇ, yet both keys are ZHI3,08; because the key is built
    // from the pinyin zhǐ and the stroke count 8.
    EXPECT_EQ(RowAt(0x7947).sortKey, RowAt(0x7949).sortKey) << "the key follows the pinyin, not the zhuyin";
}

// Each entry gives pinyin, capitalized, upper-case, zhuyin, stroke count and key. The key is the
// unmarked upper-case pinyin with ü written as V, then the tone digit, a comma, the stroke count
// padded to two digits, and a semicolon: nǚ with 9 strokes becomes NV3,09;.
TEST(Readings7830To7CDF, SampleRows) {
    readings_test::ExpectRows({
        // first and last row of the range
        {0x7830, {"pēng", "Pēng", "PĒNG", "ㄆㄥ", "10", "PENG1,10;"}},
        {0x7CDF, {"zāo", "Zāo", "ZĀO", "ㄗㄠ", "17", "ZAO1,17;"}},
        // pinyin without a tone mark
        {0x7B7D, {"o", "O", "O", "ㄨˊ", "13", "O5,13;"}},
        {0x7C42, {"shi", "Shi", "SHI", "·ㄕ", "19", "SHI5,19;"}},
        // pinyin that begins with a tone-marked vowel
        {0x7839, {"ài", "Ài", "ÀI", "ㄞˋ", "10", "AI4,10;"}},
        // ü after l and n
        {0x7A24, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "13", "LVE4,13;"}},
        {0x7C79, {"nǚ", "Nǚ", "NǙ", "ㄋㄩˇ", "9", "NV3,09;"}},
        // two-syllable zhuyins
        {0x7ACF, {"qiān", "Qiān", "QIĀN", "ㄑㄧㄢㄕㄥ", "8", "QIAN1,08;"}},
        {0x7C8D, {"zhé", "Zhé", "ZHÉ", "ㄏㄠˊㄇㄧˇ", "10", "ZHE2,10;"}},
        {0x7AD5, {"fēn", "Fēn", "FĒN", "ㄈㄣㄕㄥ", "9", "FEN1,09;"}},
        // the key follows the pinyin where the zhuyin differs
        {0x7947, {"zhǐ", "Zhǐ", "ZHǏ", "ㄑㄧˊ", "8", "ZHI3,08;"}},
        {0x7949, {"zhǐ", "Zhǐ", "ZHǏ", "ㄓˇ", "8", "ZHI3,08;"}},
        {0x7981, {"jīn", "Jīn", "JĪN", "ㄐㄧㄣˋ", "13", "JIN1,13;"}},
        // stroke-count ends of the range
        {0x793B, {"shì", "Shì", "SHÌ", "ㄕˋ", "4", "SHI4,04;"}},
        {0x79B8, {"róu", "Róu", "RÓU", "ㄖㄡˊ", "4", "ROU2,04;"}},
        {0x7C72, {"yù", "Yù", "YÙ", "ㄩˋ", "32", "YU4,32;"}},
        // two equal rows side by side
        {0x7914, {"pī", "Pī", "PĪ", "ㄆㄧ", "18", "PI1,18;"}},
        {0x7915, {"pī", "Pī", "PĪ", "ㄆㄧ", "18", "PI1,18;"}},
    });
}

}  // namespace
