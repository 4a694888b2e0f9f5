#include "data_file.h"

#include <gtest/gtest.h>

#include <sstream>

#include "utf8.h"

namespace {

using readings::CodeRange;
using readings::DataFileError;
using readings::DataRow;

// A file of U+4E00..U+4E63 whose line for U+4E00 + at is replaced by line.
std::string FileWith(int at, const std::string& line) {
    std::string text = "# header\n";
    for (int i = 0; i < 100; ++i) {
        char32_t c = 0x4E00 + i;
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "U+%04X ", static_cast<unsigned>(c));
        text += i == at ? line : prefix + readings::EncodeUtf8(std::u32string(1, c)) + " yī 1";
        text += "\n";
    }
    return text;
}

std::vector<DataRow> Read(const std::string& text, CodeRange range = {0x4E00, 0x4E63}) {
    std::istringstream in(text);
    return readings::ReadDataFile(in, "test.txt", range);
}

std::string FirstError(const std::string& text, CodeRange range = {0x4E00, 0x4E63}) {
    try {
        Read(text, range);
    } catch (const DataFileError& error) {
        return error.messages().front();
    }
    return "no error";
}

TEST(DataFile, ReadsEveryRowKind) {
    std::string text = FileWith(1, "U+4E01 丁 sāng 8 ㄙㄤˋ");
    text = text.substr(0, text.find("U+4E02")) + "U+4E02 丂 none 5\nU+4E03 七 ne | Ne | NE | ㄋㄜ | 8 | NI2,08;\n" +
           text.substr(text.find("U+4E04"));
    std::vector<DataRow> rows = Read(text);
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(readings::EncodeUtf8(rows[0].texts.zhuyin), "ㄧ");
    EXPECT_EQ(readings::EncodeUtf8(rows[1].texts.zhuyin), "ㄙㄤˋ");
    EXPECT_EQ(rows[1].texts.sortKey, "SANG1,08;");
    EXPECT_EQ(readings::EncodeUtf8(rows[2].texts.zhuyin), ".ㄋㄨㄥ");
    EXPECT_EQ(rows[2].texts.sortKey, "NONE5,05;");
    EXPECT_EQ(rows[3].texts.sortKey, "NI2,08;");
    EXPECT_EQ(readings::EncodeUtf8(rows[3].texts.zhuyin), "ㄋㄜ");
}

TEST(DataFile, BrokenLinesNameFileLineAndFault) {
    struct Case {
        int at;
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {5, "U+4E05 丅 yi^ 2", "test.txt:7: pinyin \"yi^\": character outside"},
        {5, "U+4E07 万 wàn 3", "test.txt:7: expected U+4E05, found U+4E07"},
        {5, "U+4E05 丆 hǎn 2", "test.txt:7: the ideograph is not the character U+4E05"},
        {5, "U+4E05 丅 lvè 2", "test.txt:7: pinyin \"lvè\": pinyin writes ü as \"ü\", never v"},
        {5, "U+4E05 丅 qǐa 2", "test.txt:7: pinyin \"qǐa\": tone mark on the wrong letter"},
        {5, "U+4E05 丅 xià 0", "test.txt:7: stroke count \"0\""},
        {5, "U+4E05 丅 xià 52", "test.txt:7: stroke count \"52\""},
        {5, "U+4E05 丅 xià 2 ㄒㄧㄚˋ", "test.txt:7: listed zhuyin \"ㄒㄧㄚˋ\" is the standard rendering"},
        {5, "U+4E05 丅 dòu 2 YīngCùn", "test.txt:7: zhuyin \"YīngCùn\": character outside"},
        {5, "U+4E05 丅 none 2 ㄋ", "test.txt:7: a row without a reading holds no zhuyin"},
        {5, "U+4E05 丅 ň 13", "test.txt:7: pinyin \"ň\" has no standard zhuyin"},
        {5, "U+4E05 丅 xià | Xià | XIÀ | ㄒㄧㄚ | 2 | XIA4,02;", "test.txt:7: row follows the rules"},
        {5, "U+4E05 丅 xià | Xià | XIÀ | ㄒㄧㄚ | 2", "test.txt:7: a row given whole has six entries"},
        {5, "U+4E05\t丅 xià 2", "test.txt:7: a line starts with the code point"},
    };
    for (const Case& c : cases) {
        std::string error = FirstError(FileWith(c.at, c.line));
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.line << "\n  gave: " << error;
    }
}

TEST(DataFile, RangeMustBeWholeAndComplete) {
    std::string text = FileWith(-1, "");
    EXPECT_EQ(FirstError(text.substr(0, text.rfind("U+4E63"))), "test.txt:100: file ends before U+4E63: the range runs to U+4E63");
    EXPECT_EQ(FirstError(text + "U+4E64 乤 xià 4\n"), "test.txt:102: row beyond the end of the range U+4E63");
    EXPECT_THROW(Read(text, {0x4E01, 0x4E64}), std::invalid_argument) << "a range is the caller's fault, not the file's";
    EXPECT_EQ(readings::RangeError({0x4E01, 0x4E64}), "U+4E01..U+4E64 does not start on a block of 100 code points");
    EXPECT_EQ(readings::RangeError({0x4E00, 0x4E62}), "U+4E00..U+4E62 is not whole blocks of 100 code points");
    EXPECT_EQ(readings::RangeError({0x9FA4, 0x9FA6}), "U+9FA4..U+9FA6 is not within U+4E00..U+9FA5");
    EXPECT_EQ(readings::RangeError({0x4E64, 0x4E00}), "U+4E64..U+4E00 is not within U+4E00..U+9FA5");
    EXPECT_FALSE(readings::RangeError({0x9DB0, 0x9FA5}));
}

}  // namespace
