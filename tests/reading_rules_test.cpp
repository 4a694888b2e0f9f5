/*
 * Checks the readings rules, which turn a tone-marked pinyin syllable and a stroke count into the
 * six texts of a table row, and the validators that decide which pinyin, zhuyin and stroke texts
 * the table may hold. Inputs are written as UTF-8 literals and decoded to code points before each
 * call, and outputs are encoded back for comparison. Sort keys are compared as plain byte strings,
 * so their order rests on the characters used for tone, separator and padding.
 */
#include "reading_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "text/utf8.h"

namespace {

// Decodes a UTF-8 literal to code points; value() throws if decoding yields no value, which fails
// the test instead of letting it go on with empty input.
std::u32string W(const char* text) { return utf8::Decode(text).value(); }

// One expected row. Its key upper-cases the syllable without marks and writes ü as V. It then
// appends the tone digit (5 when there is no mark), a comma, the strokes padded to two digits and
// a semicolon, so "lǚ" with 8 gives "LV3,08;".
struct WorkedRow {
    const char* pinyin;
    int strokes;
    const char* capitalized;
    const char* upper;
    const char* zhuyin;  // standard rendering
    const char* sortKey;
};

// Rows whose six texts follow from pinyin and stroke count alone.
const WorkedRow kWorkedRows[] = {
    {"yī", 1, "Yī", "YĪ", "ㄧ", "YI1,01;"},
    {"dīng", 2, "Dīng", "DĪNG", "ㄉㄧㄥ", "DING1,02;"},
    {"le", 2, "Le", "LE", "·ㄌㄜ", "LE5,02;"},
    {"lǚ", 8, "Lǚ", "LǙ", "ㄌㄩˇ", "LV3,08;"},
    {"nüè", 9, "Nüè", "NÜÈ", "ㄋㄩㄝˋ", "NVE4,09;"},
    {"lüè", 14, "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "LVE4,14;"},
    {"xù", 8, "Xù", "XÙ", "ㄒㄩˋ", "XU4,08;"},
    {"jiǒng", 9, "Jiǒng", "JIǑNG", "ㄐㄩㄥˇ", "JIONG3,09;"},
    {"yǒng", 5, "Yǒng", "YǑNG", "ㄩㄥˇ", "YONG3,05;"},
    {"ài", 6, "Ài", "ÀI", "ㄞˋ", "AI4,06;"},
    {"ǒu", 11, "Ǒu", "ǑU", "ㄡˇ", "OU3,11;"},
    {"zhì", 6, "Zhì", "ZHÌ", "ㄓˋ", "ZHI4,06;"},
    {"sī", 7, "Sī", "SĪ", "ㄙ", "SI1,07;"},
    {"ér", 2, "Ér", "ÉR", "ㄦˊ", "ER2,02;"},
    {"chuàng", 6, "Chuàng", "CHUÀNG", "ㄔㄨㄤˋ", "CHUANG4,06;"},
    {"liù", 4, "Liù", "LIÙ", "ㄌㄧㄡˋ", "LIU4,04;"},
    {"guì", 12, "Guì", "GUÌ", "ㄍㄨㄟˋ", "GUI4,12;"},
    {"huó", 9, "Huó", "HUÓ", "ㄏㄨㄛˊ", "HUO2,09;"},
    {"lún", 10, "Lún", "LÚN", "ㄌㄨㄣˊ", "LUN2,10;"},
    {"yuè", 4, "Yuè", "YUÈ", "ㄩㄝˋ", "YUE4,04;"},
    {"yún", 4, "Yún", "YÚN", "ㄩㄣˊ", "YUN2,04;"},
    {"wēng", 10, "Wēng", "WĒNG", "ㄨㄥ", "WENG1,10;"},
    {"fiào", 13, "Fiào", "FIÀO", "ㄈㄧㄠˋ", "FIAO4,13;"},
    {"dèn", 12, "Dèn", "DÈN", "ㄉㄣˋ", "DEN4,12;"},
    {"diǎ", 13, "Diǎ", "DIǍ", "ㄉㄧㄚˇ", "DIA3,13;"},
    {"liǎ", 9, "Liǎ", "LIǍ", "ㄌㄧㄚˇ", "LIA3,09;"},
    {"nòu", 10, "Nòu", "NÒU", "ㄋㄡˋ", "NOU4,10;"},
    {"zéi", 13, "Zéi", "ZÉI", "ㄗㄟˊ", "ZEI2,13;"},
    {"nún", 7, "Nún", "NÚN", "ㄋㄨㄣˊ", "NUN2,07;"},
    {"kēi", 9, "Kēi", "KĒI", "ㄎㄟ", "KEI1,09;"},
    {"ēi", 10, "Ēi", "ĒI", "ㄟ", "EI1,10;"},
    {"ēng", 18, "Ēng", "ĒNG", "ㄥ", "ENG1,18;"},
    {"ō", 15, "Ō", "Ō", "ㄛ", "O1,15;"},
    {"yō", 9, "Yō", "YŌ", "ㄧㄛ", "YO1,09;"},
    {"m", 8, "M", "M", "·ㄇ", "M5,08;"},
    {"dá", 51, "Dá", "DÁ", "ㄉㄚˊ", "DA2,51;"},
};

TEST(ReadingRules, WorkedRowsFollowFromPinyinAndStrokes) {
    for (const WorkedRow& row : kWorkedRows) {
        SCOPED_TRACE(row.pinyin);
        readings::RowTexts texts = readings::ReadingRow(W(row.pinyin), row.strokes, std::nullopt);
        EXPECT_EQ(utf8::Encode(texts.capitalized), row.capitalized);
        EXPECT_EQ(utf8::Encode(texts.upper), row.upper);
        EXPECT_EQ(utf8::Encode(texts.zhuyin), row.zhuyin);
        // The stroke text is unpadded decimal, unlike the two-digit field inside the key: 8 gives
        // "8" here and "08" there.
        EXPECT_EQ(texts.strokes, std::to_string(row.strokes));
        EXPECT_EQ(texts.sortKey, row.sortKey);
        // GoogleTest evaluates the streamed message only when the expectation fails, so the
        // dereference runs only when PinyinError has answered a message.
        EXPECT_FALSE(readings::PinyinError(W(row.pinyin))) << *readings::PinyinError(W(row.pinyin));
    }
}

// "ň" is accepted pinyin and its key is built like any other, but StandardZhuyin answers an empty
// optional for it.
TEST(ReadingRules, SyllabicNasalHasCapitalsAndKeyButNoStandardZhuyin) {
    EXPECT_EQ(utf8::Encode(readings::CapitalizedPinyin(W("ň"))), "Ň");
    EXPECT_EQ(utf8::Encode(readings::UpperPinyin(W("ň"))), "Ň");
    EXPECT_EQ(readings::SortKey(W("ň"), 13), "N3,13;");
    EXPECT_FALSE(readings::StandardZhuyin(W("ň")));
    EXPECT_FALSE(readings::PinyinError(W("ň")));
}

// The placeholder reads "none" with tone 5 in its key. Its zhuyin starts with an ASCII period,
// which ZhuyinChecks lists as not a valid zhuyin.
TEST(ReadingRules, PlaceholderRow) {
    readings::RowTexts row = readings::PlaceholderRow(5);
    EXPECT_EQ(utf8::Encode(row.pinyin), "none");
    EXPECT_EQ(utf8::Encode(row.capitalized), "None");
    EXPECT_EQ(utf8::Encode(row.upper), "NONE");
    EXPECT_EQ(utf8::Encode(row.zhuyin), ".ㄋㄨㄥ");
    EXPECT_EQ(row.strokes, "5");
    EXPECT_EQ(row.sortKey, "NONE5,05;");
}

// Keys compare as bytes and digits sort below letters. So a shorter syllable comes first ("A5,02;"
// before "AI1,01;"), then the lower tone digit, then the padded strokes ("YU4,11;" before
// "YU4,12;").
TEST(ReadingRules, KeysOrderBySyllableThenToneThenStrokes) {
    // Each key sorts strictly before the next.
    const std::vector<std::string> ordered{
        readings::SortKey(W("ā"), 9),    readings::SortKey(W("a"), 2),    readings::SortKey(W("āi"), 1),
        readings::SortKey(W("luó"), 8),  readings::SortKey(W("lǘ"), 3),   readings::SortKey(W("lüè"), 14),
        readings::SortKey(W("m"), 8),    readings::SortKey(W("niú"), 4),  readings::PlaceholderRow(5).sortKey,
        readings::SortKey(W("nóng"), 6), readings::SortKey(W("yǔ"), 12),  readings::SortKey(W("yù"), 11),
        readings::SortKey(W("yù"), 12),
    };
    // Each adjacent pair must be strictly increasing, so two equal keys fail as well.
    for (std::size_t i = 1; i < ordered.size(); ++i) EXPECT_LT(ordered[i - 1], ordered[i]);
}

TEST(ReadingRules, PinyinChecksRejectWhatTheTableNeverHolds) {
    const char* bad[] = {
        "lv",      // v for ü
        "jü",      // ü after j
        "yǖ",      // ü outside l and n
        "qǐa",     // mark on the wrong letter
        "hǎò",     // two marks
        "xi\xcc\x84",  // combining macron
        "Yī",      // upper case
        "lue",     // not a syllable
        "ňg",      // ň beside other letters
        "",
    };
    // PinyinError must answer a message for each of these, the empty text included.
    for (const char* pinyin : bad) EXPECT_TRUE(readings::PinyinError(W(pinyin))) << pinyin;
}

TEST(ReadingRules, ZhuyinChecks) {
    // Texts of one and of two syllables, with or without tone signs, are all accepted.
    for (const char* good : {"ㄧ", "·ㄌㄜ", "ㄌㄩˇ", "ㄕˊㄎㄜˋ", "ㄈㄣㄕㄥ", "ㄧㄥㄘㄨㄣˋ", "ㄫˊ"}) {
        EXPECT_FALSE(readings::ZhuyinError(W(good))) << good;
    }
    const char* bad[] = {
        "YīngCùn",    // Latin letters
        "ㄌㄜ·",       // dot after the syllable
        "˙ㄌㄜ",       // dot above instead of the middle dot
        "·ㄌㄜˋ",      // dot with a tone sign
        "ˋㄌㄜ",       // sign before a letter
        ".ㄋㄨㄥ",     // the placeholder's text is not a listed zhuyin
        "ㄅㄆㄇㄈㄉㄊㄋ",  // more than two syllables
        "ㄚˇㄚˇㄚˇ",    // three tone signs: more than two syllables
    };
    for (const char* zhuyin : bad) EXPECT_TRUE(readings::ZhuyinError(W(zhuyin))) << zhuyin;
}

TEST(ReadingRules, StrokeCounts) {
    EXPECT_EQ(readings::ParseStrokes("1"), 1);
    EXPECT_EQ(readings::ParseStrokes("51"), 51);
    // Only canonical decimal from 1 through 51 parses. Zero, 52, a leading zero, empty text, a
    // trailing letter and a sign all answer empty.
    for (const char* bad : {"0", "52", "07", "", "1a", "-1"}) EXPECT_FALSE(readings::ParseStrokes(bad)) << bad;
}

}  // namespace
