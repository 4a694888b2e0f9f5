// Reading data U+9450..U+98FF: the figures of the range and its telling rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "table_rows.h"

namespace {

using readings_test::RowsIn;
using readings_test::TableRow;

TEST(Readings9450To98FF, Figures) {
    const std::vector<TableRow> rows = RowsIn(0x9450, 0x98FF);
    ASSERT_EQ(rows.size(), 1200u);

    std::set<std::string> syllables;
    std::set<std::string> sortKeys;
    std::size_t minStrokes = 99, maxStrokes = 0, maxBesides9750 = 0;
    for (const TableRow& r : rows) {
        syllables.insert(r.syllable);
        sortKeys.insert(r.sortKey);
        const auto strokes = static_cast<std::size_t>(r.strokeCount);
        minStrokes = std::min(minStrokes, strokes);
        maxStrokes = std::max(maxStrokes, strokes);
        if (r.codePoint != 0x9750) maxBesides9750 = std::max(maxBesides9750, strokes);
    }

    readings_test::ExpectCounts(rows, {
        {"rows in tone 1", readings_test::InTone(1), 299},
        {"rows in tone 2", readings_test::InTone(2), 336},
        {"rows in tone 3", readings_test::InTone(3), 180},
        {"rows in tone 4", readings_test::InTone(4), 384},
        {"rows without a tone mark (only U+97A1)", readings_test::InTone(5), 1},
        {"rows without a reading", readings_test::IsPlaceholder, 0},
        {"rows listed with their own zhuyin", [](const TableRow& r) { return r.listedZhuyin(); }, 44},
        {"rows with 39 strokes", [](const TableRow& r) { return r.strokeCount == 39; }, 1},
    });
    readings_test::ExpectFigures({
        {"distinct toneless syllables", syllables.size(), 303},
        {"distinct sort keys", sortKeys.size(), 1098},
        {"smallest stroke count", minStrokes, 2},
        {"largest stroke count (U+9750)", maxStrokes, 39},
        {"largest stroke count apart from U+9750", maxBesides9750, 29},
    });

    // Rows 18000..19199 of the table, entries 108,000..115,199.
    const auto& all = readings_test::AllRows();
    ASSERT_GE(all.size(), 19200u);
    EXPECT_EQ(static_cast<unsigned>(all[18000].codePoint), 0x9450u) << "first row of the range";
    EXPECT_EQ(static_cast<unsigned>(all[19199].codePoint), 0x98FFu) << "last row of the range";
}

TEST(Readings9450To98FF, TellingRows) {
    readings_test::ExpectRows({
        // first and last row of the range
        {0x9450, {"xū", "Xū", "XŪ", "ㄒㄩ", "22", "XU1,22;"}},
        {0x98FF, {"duò", "Duò", "DUÒ", "ㄉㄨㄛˋ", "13", "DUO4,13;"}},
        // largest stroke count
        {0x9750, {"bìng", "Bìng", "BÌNG", "ㄅㄧㄥˋ", "39", "BING4,39;"}},
        // the one row without a tone mark
        {0x97A1, {"la", "La", "LA", "·ㄌㄚ", "17", "LA5,17;"}},
        // ü kept in the pinyin forms, V in the key
        {0x950A, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "12", "LVE4,12;"}},
        {0x9462, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "23", "LV4,23;"}},
        // toned vowel first, no initial in the zhuyin
        {0x989D, {"é", "É", "É", "ㄜˊ", "15", "E2,15;"}},
        {0x97A5, {"ēng", "Ēng", "ĒNG", "ㄥ", "18", "ENG1,18;"}},
        // one-digit stroke count, two digits in the key
        {0x98DE, {"fēi", "Fēi", "FĒI", "ㄈㄟ", "3", "FEI1,03;"}},
        // code-point order, not stroke order
        {0x957C, {"jié", "Jié", "JIÉ", "ㄐㄧㄝˊ", "15", "JIE2,15;"}},
        {0x957D, {"liǎo", "Liǎo", "LIǍO", "ㄌㄧㄠˇ", "19", "LIAO3,19;"}},
        {0x957E, {"mí", "Mí", "MÍ", "ㄇㄧˊ", "21", "MI2,21;"}},
        {0x957F, {"cháng", "Cháng", "CHÁNG", "ㄔㄤˊ", "4", "CHANG2,04;"}},
        // listed zhuyin of another reading
        {0x9470, {"yuè", "Yuè", "YUÈ", "ㄧㄠˋ", "25", "YUE4,25;"}},
        // the same pinyin with and without a listed zhuyin
        {0x952A, {"huò", "Huò", "HUÒ", "ㄏㄨㄛ", "13", "HUO4,13;"}},
        {0x956C, {"huò", "Huò", "HUÒ", "ㄏㄨㄛˋ", "18", "HUO4,18;"}},
        // equal keys, different zhuyin
        {0x974D, {"hè", "Hè", "HÈ", "ㄏㄜˋ", "27", "HE4,27;"}},
        {0x974E, {"hè", "Hè", "HÈ", "·ㄏㄜ", "27", "HE4,27;"}},
        // neighbours with identical rows
        {0x9751, {"qīng", "Qīng", "QĪNG", "ㄑㄧㄥ", "8", "QING1,08;"}},
        {0x9752, {"qīng", "Qīng", "QĪNG", "ㄑㄧㄥ", "8", "QING1,08;"}},
    });
}

}  // namespace
