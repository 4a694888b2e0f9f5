// Figures and sample rows of the readings of U+6570..U+6A1F.
#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table_rows.h"

namespace {

using readings_test::RendersOtherSyllable;
using readings_test::RowsIn;
using readings_test::TableRow;
using readings_test::ZhuyinTone;

// Inclusive range: 0x6A1F - 0x6570 + 1 = 1200 code points.
constexpr char32_t kFirst = 0x6570;
constexpr char32_t kLast = 0x6A1F;

// The neutral-tone middle dot as UTF-8; placeholder zhuyin begin with an ASCII full stop instead,
// so searches for kDot do not hit them.
const std::string kDot = "·";

TEST(Readings6570To6A1F, RangeFigures) {
    const auto rows = RowsIn(kFirst, kLast);
    ASSERT_EQ(rows.size(), 1200u);

    std::set<std::string> syllables;
    // Start values lie outside the real counts so the first row replaces both.
    int minStrokes = 99;
    int maxStrokes = 0;
    for (const auto& row : rows) {
        // Placeholder rows count once under "none", which is part of the 303 expected below.
        syllables.insert(row.placeholder ? std::string("none") : row.syllable);
        minStrokes = std::min(minStrokes, row.strokeCount);
        maxStrokes = std::max(maxStrokes, row.strokeCount);
    }

    // The dot once, first, no mark after the syllable, beside a toned pinyin.
    auto wellFormedDot = [](const TableRow& r) {
        // rfind(kDot, 0) == 0 is a prefix test; the second find starts after that dot so any
        // repeat fails; the rest must read as tone 1 and the pinyin must carry a tone from 1 to 4.
        const auto& z = r.zhuyin;
        return z.rfind(kDot, 0) == 0 && z.find(kDot, kDot.size()) == std::string::npos &&
               ZhuyinTone(z.substr(kDot.size())) == 1 && r.tone >= 1 && r.tone <= 4;
    };

    // The largest stroke count here is 25, checked again by code point below.
    readings_test::ExpectFigures({
        {"distinct toneless syllables, none included", syllables.size(), 303},
        {"smallest stroke count", static_cast<std::size_t>(minStrokes), 4},
        {"largest stroke count", static_cast<std::size_t>(maxStrokes), 25},
    });
    // Tones sum 299+322+220+357 = 1198, the other 2 rows being the placeholders; stored zhuyin
    // split 84 as 39+16+29; all 20 dotted zhuyin must pass wellFormedDot.
    readings_test::ExpectCounts(rows, {
        {"pinyin in tone 1", readings_test::InTone(1), 299},
        {"pinyin in tone 2", readings_test::InTone(2), 322},
        {"pinyin in tone 3", readings_test::InTone(3), 220},
        {"pinyin in tone 4", readings_test::InTone(4), 357},
        {"neutral-tone pinyin", readings_test::InTone(5), 0},
        {"zhuyin stored apart from the pinyin", [](const TableRow& r) { return r.listedZhuyin(); }, 84},
        {"stored zhuyin of another tone only",
         [](const TableRow& r) { return r.listedZhuyin() && !RendersOtherSyllable(r); }, 39},
        {"stored zhuyin of another syllable, same tone",
         [](const TableRow& r) { return RendersOtherSyllable(r) && ZhuyinTone(r.zhuyin) == r.tone; }, 16},
        {"stored zhuyin of another syllable and tone",
         [](const TableRow& r) { return RendersOtherSyllable(r) && ZhuyinTone(r.zhuyin) != r.tone; }, 29},
        {"zhuyin with the neutral dot",
         [](const TableRow& r) { return r.zhuyin.find(kDot) != std::string::npos; }, 20},
        {"  of these well formed beside a toned pinyin", wellFormedDot, 20},
        {"rows with 22 strokes", [](const TableRow& r) { return r.strokeCount == 22; }, 0},
    });

    // The two placeholders are the rows left out of the tone counts above.
    EXPECT_EQ(readings_test::CodePointsWhere(rows, readings_test::IsPlaceholder),
              (std::vector<char32_t>{0x6730, 0x685B}))
        << "rows without a reading";
    // Four rows write ü; each appears with its key's V among the samples.
    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return r.hasUmlaut; }),
              (std::vector<char32_t>{0x65C5, 0x6712, 0x68A0, 0x6988}))
        << "rows that write ü";
    // Eleven rows share the smallest count of 4, against only two with the largest.
    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return r.strokeCount == 4; }),
              (std::vector<char32_t>{0x6587, 0x6597, 0x65A4, 0x65B9, 0x65E0, 0x65E1, 0x65E5,
                                     0x66F0, 0x6708, 0x6728, 0x6729}))
        << "rows with the smallest stroke count";
    EXPECT_EQ(readings_test::CodePointsWhere(rows, [](const TableRow& r) { return r.strokeCount == 25; }),
              (std::vector<char32_t>{0x65B8, 0x66EF}))
        << "rows with the largest stroke count";
}

// Rows given in full; placeholders use the full stop, while stored zhuyin leave the key on the
// pinyin's tone and syllable.
TEST(Readings6570To6A1F, SampleRows) {
    readings_test::ExpectRows({
        // Ends of the range.
        {0x6570, {"shù", "Shù", "SHÙ", "ㄕㄨˋ", "13", "SHU4,13;"}},
        {0x6A1F, {"zhāng", "Zhāng", "ZHĀNG", "ㄓㄤ", "15", "ZHANG1,15;"}},
        // Placeholders: full stop, not the neutral dot.
        {0x6730, {"none", "None", "NONE", ".ㄋㄨㄥ", "5", "NONE5,05;"}},
        {0x685B, {"none", "None", "NONE", ".ㄋㄨㄥ", "10", "NONE5,10;"}},
        // Stored zhuyin; the key keeps the pinyin's tone and syllable.
        {0x69DD, {"dǎo", "Dǎo", "DǍO", "·ㄉㄠ", "14", "DAO3,14;"}},
        {0x6597, {"dǒu", "Dǒu", "DǑU", "ㄉㄡˋ", "4", "DOU3,04;"}},
        {0x6581, {"yì", "Yì", "YÌ", "ㄉㄨˋ", "17", "YI4,17;"}},
        // ü.
        {0x65C5, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "10", "LV3,10;"}},
        {0x6712, {"nǜ", "Nǜ", "NǛ", "ㄋㄩˋ", "10", "NV4,10;"}},
        {0x68A0, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "10", "LV3,10;"}},
        {0x6988, {"lǘ", "Lǘ", "LǗ", "ㄌㄩˊ", "13", "LV2,13;"}},
        // Stroke-count ends.
        {0x6587, {"wén", "Wén", "WÉN", "ㄨㄣˊ", "4", "WEN2,04;"}},
        {0x65B8, {"zhú", "Zhú", "ZHÚ", "ㄓㄨˊ", "25", "ZHU2,25;"}},
        {0x66EF, {"zhú", "Zhú", "ZHÚ", "ㄓㄨˊ", "25", "ZHU2,25;"}},
        // A pinyin that starts with its marked vowel.
        {0x6571, {"ái", "Ái", "ÁI", "ㄞˊ", "14", "AI2,14;"}},
        // Two code points with the same six texts.
        {0x69C0, {"gǎo", "Gǎo", "GǍO", "ㄍㄠˇ", "14", "GAO3,14;"}},
        {0x69C1, {"gǎo", "Gǎo", "GǍO", "ㄍㄠˇ", "14", "GAO3,14;"}},
    });
}

}  // namespace
