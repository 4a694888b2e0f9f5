// Reading data of U+4E00..U+52AF: the figures of the range and its telling rows.
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "table_rows.h"

namespace {

using readings_test::CountRows;
using readings_test::IsTwoSyllableZhuyin;
using readings_test::RowsIn;
using readings_test::TableRow;

TEST(Readings4E00To52AF, FiguresOfTheRange) {
    const auto rows = RowsIn(0x4E00, 0x52AF);
    ASSERT_EQ(rows.size(), 1200u);

    const auto& all = readings_test::AllRows();
    ASSERT_GE(all.size(), 1200u);
    std::size_t outOfPlace = 0;
    for (std::size_t i = 0; i < 1200; ++i) {
        if (all[i].codePoint != 0x4E00 + i) ++outOfPlace;
    }

    readings_test::ExpectFigures({
        {"rows 0..1199 not holding U+4E00..U+52AF in order", outOfPlace, 0},
        {"placeholder rows", CountRows(rows, readings_test::IsPlaceholder), 3},
        {"rows whose zhuyin is not the standard rendering",
         CountRows(rows, [](const TableRow& r) { return r.listedZhuyin(); }), 63},
        {"rows with a zhuyin of two syllables", CountRows(rows, IsTwoSyllableZhuyin), 3},
    });
}

TEST(Readings4E00To52AF, TellingRows) {
    readings_test::ExpectRows({
        // first and last row of the range
        {0x4E00, {"yī", "Yī", "YĪ", "ㄧ", "1", "YI1,01;"}},
        {0x52AF, {"zhǔ", "Zhǔ", "ZHǓ", "ㄓㄨˇ", "7", "ZHU3,07;"}},
        // ideographs without a reading
        {0x4E6C, {"none", "None", "NONE", ".ㄋㄨㄥ", "5", "NONE5,05;"}},
        {0x4E6E, {"none", "None", "NONE", ".ㄋㄨㄥ", "6", "NONE5,06;"}},
        {0x4E72, {"none", "None", "NONE", ".ㄋㄨㄥ", "7", "NONE5,07;"}},
        // zhuyin of two syllables over a one-syllable pinyin
        {0x5159, {"shí", "Shí", "SHÍ", "ㄕˊㄎㄜˋ", "9", "SHI2,09;"}},
        {0x515D, {"fēn", "Fēn", "FĒN", "ㄈㄣㄎㄜˋ", "11", "FEN1,11;"}},
        {0x5161, {"bǎi", "Bǎi", "BǍI", "ㄅㄞˇㄎㄜˋ", "13", "BAI3,13;"}},
        // neutral tone: dot before the syllable, key digit 5; one row without the dot
        {0x4E48, {"me", "Me", "ME", "·ㄇㄜ", "3", "ME5,03;"}},
        {0x4E86, {"le", "Le", "LE", "·ㄌㄜ", "2", "LE5,02;"}},
        {0x516F, {"han", "Han", "HAN", "·ㄏㄢ", "4", "HAN5,04;"}},
        {0x4EAA, {"ye", "Ye", "YE", "ㄧㄝ", "7", "YE5,07;"}},
        // the key follows the pinyin while the zhuyin has another tone or reading
        {0x510F, {"càn", "Càn", "CÀN", "·ㄘㄢ", "15", "CAN4,15;"}},
        {0x4E27, {"sāng", "Sāng", "SĀNG", "ㄙㄤˋ", "8", "SANG1,08;"}},
        {0x4FE7, {"zhì", "Zhì", "ZHÌ", "·ㄓ", "9", "ZHI4,09;"}},
        {0x4FB8, {"shù", "Shù", "SHÙ", "ㄉㄡ", "9", "SHU4,09;"}},
        {0x4F74, {"èr", "Èr", "ÈR", "ㄋㄞˋ", "8", "ER4,08;"}},
        // ü after l; u after j and x rendered ㄩ but kept as U in the key
        {0x4FA3, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "8", "LV3,08;"}},
        {0x4F90, {"xù", "Xù", "XÙ", "ㄒㄩˋ", "8", "XU4,08;"}},
        {0x4FB0, {"jiǒng", "Jiǒng", "JIǑNG", "ㄐㄩㄥˇ", "9", "JIONG3,09;"}},
        // a pinyin that begins with a marked vowel; er
        {0x4F0C, {"ài", "Ài", "ÀI", "ㄞˋ", "6", "AI4,06;"}},
        {0x513F, {"ér", "Ér", "ÉR", "ㄦˊ", "2", "ER2,02;"}},
        {0x50BC, {"hàn", "Hàn", "HÀN", "ㄏㄢˋ", "13", "HAN4,13;"}},
    });
}

}  // namespace
