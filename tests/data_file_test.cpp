/*
 * Runs readings::ReadDataFile over small in-memory files covering the 100 code points
 * U+4E00..U+4E63, and checks the rows it returns and the messages of the DataFileError it throws.
 * FileWith builds a well-formed file with one line swapped out, and Replaced and Repeated edit it
 * further. Read, Errors and FirstError feed the text through a stream named "test.txt", so each
 * expected message starts with that name and a line number. Two streambuf subclasses stand in for
 * a source that never ends and one that fails mid-read, to test the limits of 4096 bytes per line
 * and 10000 lines per file. Single faults are matched by message prefix, while whole message lists
 * are compared exactly.
 */
#include "data_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <system_error>

#include "text/utf8.h"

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
        // %04X gives four upper-case hex digits plus the separating space, e.g. i = 5 gives
        // "U+4E05 ", the form the reader requires at the start of a row.
        std::snprintf(prefix, sizeof prefix, "U+%04X ", static_cast<unsigned>(c));
        // A good row reads "U+4E05 丅 yī 1", 17 bytes with its LF (7 for the prefix, 3 for the
        // ideograph in UTF-8, 6 for " yī 1" since ī takes two bytes); at = -1 never matches, which
        // yields the all-good file.
        text += i == at ? line : prefix + utf8::Encode(std::u32string(1, c)) + " yī 1";
        text += "\n";
    }
    return text;
}

// Default range matches the 100 rows FileWith writes; parsed rows are returned, and any
// DataFileError propagates to the caller.
std::vector<DataRow> Read(const std::string& text, CodeRange range = {0x4E00, 0x4E63}) {
    std::istringstream in(text);
    // The name passed here is the prefix of every message the reader reports.
    return readings::ReadDataFile(in, "test.txt", range);
}

// Takes a streambuf so the custom sources below can be read through a plain istream; returns the
// reader's messages, or an empty list when the file reads cleanly.
std::vector<std::string> Errors(std::streambuf& source, CodeRange range = {0x4E00, 0x4E63}) {
    std::istream in(&source);
    try {
        // The returned rows are discarded; only the thrown messages matter here, and exceptions
        // other than DataFileError (such as std::invalid_argument for a bad range) pass through
        // uncaught.
        readings::ReadDataFile(in, "test.txt", range);
    } catch (const DataFileError& error) {
        return error.messages();
    }
    return {};
}

std::vector<std::string> Errors(const std::string& text, CodeRange range = {0x4E00, 0x4E63}) {
    // The stringbuf holds its own copy of the text for the duration of the read.
    std::stringbuf source(text);
    return Errors(source, range);
}

std::string FirstError(const std::string& text, CodeRange range = {0x4E00, 0x4E63}) {
    std::vector<std::string> errors = Errors(text, range);
    // A fixed "no error" string lets tests compare with EXPECT_EQ even when the reader accepts the
    // file.
    return errors.empty() ? "no error" : errors.front();
}

// Concatenates times copies of text; zero or fewer times gives an empty string.
std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains what, such as
    // "\n" becoming "\r\n", is not matched again and every original occurrence is replaced once.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// One file mixing the row forms the reader accepts: pinyin and strokes alone, pinyin with a listed
// zhuyin, the "none" row, and a row given whole as six " | " entries.
TEST(DataFile, ReadsEveryRowKind) {
    // Listed zhuyin of tone 4 against first-tone pinyin; the sort key still follows the pinyin, as
    // row 1's expected "SANG1,08;" shows.
    std::string text = FileWith(1, "U+4E01 丁 sāng 8 ㄙㄤˋ");
    // Cuts out the lines for U+4E02 and U+4E03 and splices in a "none" row and a row given whole,
    // keeping the other 98 rows and their order.
    text = text.substr(0, text.find("U+4E02")) + "U+4E02 丂 none 5\nU+4E03 七 ne | Ne | NE | ㄋㄜ | 8 | NI2,08;\n" +
           text.substr(text.find("U+4E04"));
    std::vector<DataRow> rows = Read(text);
    // One row per code point, whatever form each line takes.
    ASSERT_EQ(rows.size(), 100u);
    // Row 0 is the plain "yī 1" line, so its zhuyin is the standard rendering, here with no tone
    // mark for tone 1.
    EXPECT_EQ(utf8::Encode(rows[0].texts.zhuyin), "ㄧ");
    EXPECT_EQ(utf8::Encode(rows[1].texts.zhuyin), "ㄙㄤˋ");
    EXPECT_EQ(rows[1].texts.sortKey, "SANG1,08;");
    // A "none" row gets the zhuyin and the key "NONE5,05;" the test asserts: tone 5 and the stroke
    // count zero-padded to two digits.
    EXPECT_EQ(utf8::Encode(rows[2].texts.zhuyin), ".ㄋㄨㄥ");
    EXPECT_EQ(rows[2].texts.sortKey, "NONE5,05;");
    // A row given whole keeps its sort key as written, "NI2,08;" although its pinyin is "ne".
    EXPECT_EQ(rows[3].texts.sortKey, "NI2,08;");
    EXPECT_EQ(utf8::Encode(rows[3].texts.zhuyin), "ㄋㄜ");
}

// Each case breaks one line of an otherwise good file and expects the first message to begin with
// the given text, naming file, line and fault.
TEST(DataFile, BrokenLinesNameFileLineAndFault) {
    struct Case {
        int at;
        std::string line;
        std::string message;
    };
    // Expected messages are prefixes, so many cases give only the start, up to the part that
    // identifies the fault.
    std::vector<Case> cases = {
        {5, "U+4E05 丅 yi^ 2", "test.txt:7: pinyin \"yi^\": character outside"},
        {5, "U+4E07 万 wàn 3", "test.txt:7: expected U+4E05, found U+4E07"},
        {5, "U+4E05 丆 hǎn 2", "test.txt:7: the ideograph \"丆\" is not the character U+4E05"},
        {5, "U+4E05 \u202E丅 xià 2", "test.txt:7: the ideograph \"<U+202E>丅\" is not the character U+4E05"},
        {5, "U+4E05 丅\uFE0F xià 2", "test.txt:7: the ideograph \"丅<U+FE0F>\" is not the character U+4E05"},
        {5, "\u200B", "test.txt:7: expected \"U+XXXX <ideograph> <pinyin> <strokes> [<zhuyin>]\", found \"<U+200B>\""},
        {5, "xià 2", "test.txt:7: expected \"U+XXXX <ideograph> <pinyin> <strokes> [<zhuyin>]\", found \"xià 2\""},
        {5, "U+4e05 丅 xià 2", "test.txt:7: a line starts with its code point as U+XXXX in upper-case hex, found \"U+4e05\""},
        {5, "U+4E5 丅 xià 2", "test.txt:7: a line starts with its code point as U+XXXX in upper-case hex, found \"U+4E5\""},
        {5, "丅 U+4E05 xià 2", "test.txt:7: a line starts with its code point as U+XXXX in upper-case hex, found \"丅\""},
        // A character other than a space after the code point is named, not
        // the case of the code point.
        {5, "U+4E05\u200B丅 xià 2", "test.txt:7: \"<U+200B>\" in place of a space after the code point: fields are"},
        {5, "U+4E05\u2028丅 xià 2", "test.txt:7: \"<U+2028>\" in place of a space after the code point"},
        {5, std::string("U+4E05\0丅 xià 2", 17), "test.txt:7: \"<U+0000>\" in place of a space after the code point"},
        {5, "U+4E05\r丅 xià 2", "test.txt:7: \"<U+000D>\" in place of a space after the code point"},
        {5, "U+4E05 丅 xià", "test.txt:7: expected <pinyin> <strokes> [<zhuyin>] after the ideograph, found \"xià\""},
        {5, "U+4E05 丅 xià 2 ㄒ ㄧ", "test.txt:7: expected <pinyin> <strokes> [<zhuyin>] after the ideograph, found \"xià 2"},
        {5, "U+4E05 丅 lvè 2", "test.txt:7: pinyin \"lvè\": pinyin writes ü as \"ü\", never v"},
        {5, "U+4E05 丅 qǐa 2", "test.txt:7: pinyin \"qǐa\": tone mark on the wrong letter"},
        {5, "U+4E05 丅 xià 0", "test.txt:7: stroke count \"0\""},
        {5, "U+4E05 丅 xià 52", "test.txt:7: stroke count \"52\""},
        {5, "U+4E05 丅 xià 2 ㄒㄧㄚˋ", "test.txt:7: listed zhuyin \"ㄒㄧㄚˋ\" is the standard rendering"},
        {5, "U+4E05 丅 dòu 2 YīngCùn", "test.txt:7: zhuyin \"YīngCùn\": character outside"},
        {5, "U+4E05 丅 none 2 ㄋ", "test.txt:7: a row without a reading holds no zhuyin, found \"ㄋ\""},
        {5, "U+4E05 丅 ň 13", "test.txt:7: pinyin \"ň\" has no standard zhuyin"},
        {5, "U+4E05 丅 xià | Xià | XIÀ | ㄒㄧㄚ | 2 | XIA4,02;", "test.txt:7: row follows the rules: write it as \"xià 2 ㄒㄧㄚ\""},
        {5, "U+4E05 丅 xià | Xià | XIÀ | ㄒㄧㄚˋ | 2 | XIA4,02;", "test.txt:7: row follows the rules: write it as \"xià 2\""},
        {5, "U+4E05 丅 dòu | Dòu | DÒU | ㄉㄡ | 2 | DOU4,02;", "test.txt:7: row follows the rules: write it as \"dòu 2 ㄉㄡ\""},
        {5, "U+4E05 丅 xià | Xià | XIÀ | ㄒㄧㄚ | 2",
         "test.txt:7: a row given whole has six entries separated by \" | \", found \"xià | Xià | XIÀ | ㄒㄧㄚ | 2\""},
        // Each entry of a row given whole has the form of its kind; a space
        // too many is named as the spacing slip it is.
        {5, "U+4E05 丅 ne | Ne  | NE | ㄋㄜ | 2 | NI2,02;", "test.txt:7: a doubled space: fields are separated by one space"},
        {5, "U+4E05 丅 ne |  Ne | NE | ㄋㄜ | 2 | NI2,02;", "test.txt:7: a doubled space: fields are separated by one space"},
        {5, "U+4E05 丅 ne | Ne | N  E | ㄋㄜ | 2 | NI2,02;", "test.txt:7: a doubled space: fields are separated by one space"},
        {5, std::string("U+4E05 丅 ne | Ne | NE\0 | ㄋㄜ | 2 | NI2,02;", 46),
         "test.txt:7: upper-case pinyin \"NE<U+0000>\": character outside the pinyin alphabet"},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋ\x1Bㄜ | 2 | NI2,02;", "test.txt:7: zhuyin \"ㄋ<U+001B>ㄜ\": character outside"},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 2 | NI2\r,02;", "test.txt:7: sort key \"NI2<U+000D>,02;\": expected"},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 2 | NI2,02;\xC2\x85", "test.txt:7: sort key \"NI2,02;<U+0085>\": expected"},
        {5, "U+4E05 丅 ne\x7F | Ne | NE | ㄋㄜ | 2 | NI2,02;", "test.txt:7: pinyin \"ne<U+007F>\": character outside"},
        {5, "U+4E05 丅 ne | | NE | ㄋㄜ | 2 | NI2,02;", "test.txt:7: a row given whole has six entries"},
        {5, "U+4E05 丅 ne | Ne |  | ㄋㄜ | 2 | NI2,02;", "test.txt:7: a doubled space: fields are separated by one space"},
        {5, "U+4E05 丅 ne | NE | NE | ㄋㄜ | 2 | NI2,02;", "test.txt:7: capitalised pinyin \"NE\": only the first letter is a capital"},
        {5, "U+4E05 丅 ne | ne | NE | ㄋㄜ | 2 | NI2,02;", "test.txt:7: capitalised pinyin \"ne\": only the first"},
        {5, "U+4E05 丅 ne | Ne | Ne | ㄋㄜ | 2 | NI2,02;", "test.txt:7: upper-case pinyin \"Ne\": every letter is a capital"},
        {5, "U+4E05 丅 ne | Nv | NE | ㄋㄜ | 2 | NI2,02;", "test.txt:7: capitalised pinyin \"Nv\": pinyin writes ü as \"ü\""},
        {5, "U+4E05 丅 ne | Ne | NEI2 | ㄋㄜ | 2 | NI2,02;", "test.txt:7: upper-case pinyin \"NEI2\": character outside"},
        {5, "U+4E05 丅 ne | Ne | NÈÌ | ㄋㄜ | 2 | NI2,02;", "test.txt:7: upper-case pinyin \"NÈÌ\": more than one tone mark"},
        {5, "U+4E05 丅 ne | Ne | NE | ne | 2 | NI2,02;", "test.txt:7: zhuyin \"ne\": character outside"},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 02 | NI2,02;", "test.txt:7: stroke count \"02\""},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 2 | NI2,2;", "test.txt:7: sort key \"NI2,2;\": expected a syllable in capitals"},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 2 | ni2,02;", "test.txt:7: sort key \"ni2,02;\": expected"},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 2 | NI6,02;", "test.txt:7: sort key \"NI6,02;\": expected"},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 2 | NI0,02;", "test.txt:7: sort key \"NI0,02;\": expected"},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 2 | 2,02;", "test.txt:7: sort key \"2,02;\": expected"},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 2 | NI2,02", "test.txt:7: sort key \"NI2,02\": expected"},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 2 | NI2;02;", "test.txt:7: sort key \"NI2;02;\": expected"},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 2 | NI2,02;;", "test.txt:7: sort key \"NI2,02;;\": expected"},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 2 | NI2,0x;", "test.txt:7: sort key \"NI2,0x;\": expected"},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 2 | NI2,x2;", "test.txt:7: sort key \"NI2,x2;\": expected"},
        // Bytes that are not UTF-8 refuse the field that holds them.
        {5, "U+4E05 \xE4\xB8 xià 2", "test.txt:7: the ideograph \"<0xe4><0xb8>\" is not the character U+4E05"},
        {5, "U+4E05 丅 xi\xFFà 2", "test.txt:7: pinyin \"xi<0xff>à\" is not valid UTF-8"},
        {5, "U+4E05 丅 dòu 2 ㄉ\x80ㄡˋ", "test.txt:7: zhuyin \"ㄉ<0x80>ㄡˋ\" is not valid UTF-8"},
        {5, "U+4E05 丅 ne | Ne | N\xC0\xAF" "E | ㄋㄜ | 2 | NI2,02;", "test.txt:7: upper-case pinyin \"N<0xc0><0xaf>E\" is not valid"},
        // Spacing slips, named as such wherever they stand in a row.
        {5, "U+4E05\t丅 xià 2", "test.txt:7: a tab: fields are separated by one space"},
        {5, "U+4E05 丅 xià\t2", "test.txt:7: a tab: fields are separated by one space"},
        {5, "U+4E05 丅 ne |\tNe | NE | ㄋㄜ | 2 | NI2,02;", "test.txt:7: a tab: fields are separated by one space"},
        {5, "U+4E05  丅 xià 2", "test.txt:7: a doubled space: fields are separated by one space"},
        {5, "U+4E05 丅  dīng 2", "test.txt:7: a doubled space: fields are separated by one space"},
        {5, "U+4E05 丅 dòu 2  ㄉㄡˋ", "test.txt:7: a doubled space: fields are separated by one space"},
        {5, " U+4E05 丅 xià 2", "test.txt:7: a leading space: a line starts with its code point"},
        {5, "U+4E05 丅 xià 2 ", "test.txt:7: trailing white space"},
        {5, "U+4E05 丅 xià 2\t", "test.txt:7: trailing white space"},
        {5, "U+4E05 丅 xià 2\r", "test.txt:7: the line ends in CR LF: data files end their lines in LF alone"},
        // White space of any kind is a slip where a space would be one, and is
        // shown by code point.
        {5, "U+4E05\u3000丅 xià 2", "test.txt:7: white space \"<U+3000>\" in place of a space: fields are separated by"},
        {5, "U+4E05 丅\u00A0xià 2", "test.txt:7: white space \"<U+00A0>\" in place of a space"},
        {5, "U+4E05 丅 xià\u20072", "test.txt:7: white space \"<U+2007>\" in place of a space"},
        {5, "U+4E05 丅 xià\v2", "test.txt:7: white space \"<U+000B>\" in place of a space"},
        {5, "U+4E05 丅 dòu 2\u202F\u205Fㄉㄡˋ", "test.txt:7: white space \"<U+202F><U+205F>\" in place of a space"},
        {5, "U+4E05 丅 ne |\u1680Ne | NE | ㄋㄜ | 2 | NI2,02;", "test.txt:7: white space \"<U+1680>\" in place of a space"},
        {5, "U+4E05 丅\u00A0 xià 2", "test.txt:7: white space \"<U+00A0> \" beside a space: fields are separated by"},
        {5, "U+4E05 丅 \f xià 2", "test.txt:7: white space \" <U+000C> \" beside a space"},
        {5, "\u2007U+4E05 丅 xià 2", "test.txt:7: leading white space \"<U+2007>\": a line starts with its code point"},
        {5, "\fU+4E05 丅 xià 2", "test.txt:7: leading white space \"<U+000C>\": a line starts with its code point"},
        {5, "U+4E05 丅 xià 7\u00A0", "test.txt:7: trailing white space"},
        {5, "U+4E05 丅 xià 7\u3000", "test.txt:7: trailing white space"},
        {5, "U+4E05 丅 xià 7\v \u200A\f", "test.txt:7: trailing white space"},
        // Quoted text: escapes for what would act on a terminal, cut after 32 characters.
        {5, "U+4E05 丅 xià \x1B[2J\r\x7F", "test.txt:7: stroke count \"<U+001B>[2J<U+000D><U+007F>\" is not"},
        {5, "U+4E05 丅 xià \xC2\x9B\xFF\xE4\xB8", "test.txt:7: stroke count \"<U+009B><0xff><0xe4><0xb8>\" is not"},
        {5, "U+4E05 丅 xià \u202E2\u200F\uFEFF\"", "test.txt:7: stroke count \"<U+202E>2<U+200F><U+FEFF><U+0022>\" is not"},
        {5, "U+4E05 丅 xià \u2028\u20292", "test.txt:7: stroke count \"<U+2028><U+2029>2\" is not"},
        // Lookalikes of a space or of nothing, shown by code point.
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 2 | NI2,02;\u034F", "test.txt:7: sort key \"NI2,02;<U+034F>\": expected"},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 2 | NI2,02;\uFE0F", "test.txt:7: sort key \"NI2,02;<U+FE0F>\": expected"},
        {5, "U+4E05 丅 ne | Ne | NE | ㄋㄜ | 2 | NI2,02;\u3164", "test.txt:7: sort key \"NI2,02;<U+3164>\": expected"},
        {5, "U+4E05 丅 " + std::string(100, 'a') + " 2", "test.txt:7: pinyin \"" + std::string(32, 'a') + "…\": "},
        {5, "U+4E05 丅 xià " + Repeated("二", 40), "test.txt:7: stroke count \"" + Repeated("二", 32) + "…\" is not"},
        {5, "U+4E05 丅 xià " + std::string(5000, '2'), "test.txt:7: line longer than 4096 bytes"},
    };
    // Each of the spaces U+2001..U+2009, alike to the eye, is named.
    for (char32_t space = 0x2001; space <= 0x2009; ++space) {
        // Holds "<U+XXXX>" with its terminator, the form in which the reader shows a character by
        // code point.
        char shown[16];
        std::snprintf(shown, sizeof shown, "<U+%04X>", static_cast<unsigned>(space));
        // Each of the nine spaces U+2001..U+2009 replaces the single space between pinyin and
        // stroke count.
        cases.push_back({5, "U+4E05 丅 xià" + utf8::Encode(std::u32string(1, space)) + "2",
                         "test.txt:7: white space \"" + std::string(shown) + "\" in place of a space"});
    }
    for (const Case& c : cases) {
        // Only the first message is compared; later messages from the same file are not checked
        // here.
        std::string error = FirstError(FileWith(c.at, c.line));
        // rfind(message, 0) returns 0 only when the message is a prefix of the error, so any other
        // text fails and prints both the line and what the reader gave.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.line << "\n  gave: " << error;
    }
}

// A slip that would spoil every later line gets one message where it first
// occurs; independent faults on other lines are still each reported.
TEST(DataFile, SlipsAreNamedOnceWithoutACascade) {
    // at = -1 matches no row, giving the good 101-line file that each case below edits.
    const std::string good = FileWith(-1, "");
    const std::string crlf = Replaced(good, "\n", "\r\n");
    const std::string kCrLf = "the line ends in CR LF: data files end their lines in LF alone";
    const std::string kCr = "the line ends in CR: data files end their lines in LF alone";
    // Four consecutive rows U+4E05..U+4E08, used to duplicate or move a whole run of lines at
    // once.
    const std::string block = "U+4E05 丅 yī 1\nU+4E06 丆 yī 1\nU+4E07 万 yī 1\nU+4E08 丈 yī 1\n";
    // Three rows far above the range, to show that a run of outside rows is named once, at its
    // first line.
    const std::string outside = "U+52B0 劰 jiā 7\nU+52B1 励 lì 7\nU+52B2 劲 jìn 7\n";
    const std::string shortOfEnd = good.substr(0, good.rfind("U+4E63"));
    const std::string kShort = "file ends before U+4E63: the range runs to U+4E63";
    // Text of a whole file with the exact list of messages it must produce, in order.
    struct Case {
        std::string text;
        std::vector<std::string> messages;
    };
    // Cases cover line-ending slips, a byte-order mark, blank and trailing white space, and
    // missing, doubled, misplaced and stray rows, each meant to be reported once without later
    // lines being blamed for it.
    const Case cases[] = {
        {crlf, {"test.txt:1: " + kCrLf}},
        {Replaced(FileWith(5, "U+4E05 丅 qǐa 2"), "\n", "\r\n"),
         {"test.txt:1: " + kCrLf, "test.txt:7: pinyin \"qǐa\": tone mark on the wrong letter"}},
        {Replaced(good, "U+4E05 丅 yī 1\n", "U+4E05 丅 yī 1\r\n"), {"test.txt:7: " + kCrLf}},
        // Lines that end in CR alone are lines, read on as ever; once the first
        // line so ends, CR LF and LF end a line too.
        {Replaced(good, "\n", "\r"), {"test.txt:1: " + kCr}},
        {good.substr(0, good.size() - 1) + "\r", {"test.txt:101: " + kCr}},
        {Replaced(Replaced(Replaced(FileWith(7, "U+4E07 万 qǐa 1"), "\n", "\r"), "U+4E05 丅 yī 1\r", "U+4E05 丅 yī 1\r\n"),
                  "U+4E06 丆 yī 1\r", "U+4E06 丆 yī 1\n"),
         {"test.txt:1: " + kCr, "test.txt:9: pinyin \"qǐa\": tone mark on the wrong letter"}},
        {"\xEF\xBB\xBF" + good, {"test.txt:1: the file starts with a byte-order mark: data files are UTF-8 without one"}},
        {"\xEF\xBB\xBF" + crlf,
         {"test.txt:1: the file starts with a byte-order mark: data files are UTF-8 without one", "test.txt:1: " + kCrLf}},
        {Replaced(good, "# header\n", "# header\n \t\n"), {"test.txt:2: a blank line holds white space \" <U+0009>\""}},
        {Replaced(good, "# header\n", "# header\n\u00A0\n"), {"test.txt:2: a blank line holds white space \"<U+00A0>\""}},
        {Replaced(good, "# header\n", "# header\n\u3000\f\v \u2000\n"),
         {"test.txt:2: a blank line holds white space \"<U+3000><U+000C><U+000B> <U+2000>\""}},
        // Each such line is a fault of its own, not a slip named once.
        {Replaced(Replaced(good, "# header\n", "# header\n\u00A0\n"), "U+4E05 丅 yī 1\n", "U+4E05 丅 yī 1\n\u00A0\n"),
         {"test.txt:2: a blank line holds white space \"<U+00A0>\"", "test.txt:9: a blank line holds white space \"<U+00A0>\""}},
        {Replaced(good, " yī 1\n", " yī 1 \n"), {"test.txt:2: trailing white space"}},
        // A comment line is no exception, and its slip is the file's one report.
        {Replaced(good, "# header\n", "# header\t\n"), {"test.txt:1: trailing white space"}},
        {Replaced(good, "# header\n", "# header\u00A0\n"), {"test.txt:1: trailing white space"}},
        {Replaced(good, "# header\n", "# header\u3000\f\n"), {"test.txt:1: trailing white space"}},
        {Replaced(Replaced(good, "# header\n", "# header \n"), " yī 1\n", " yī 1 \n"), {"test.txt:1: trailing white space"}},
        {Replaced(Replaced(good, "U+4E02 丂 yī 1", "U+4E02 丂 yī 1 \t"), "U+4E07 万 yī 1", "U+4E07 万 yī 1\t"),
         {"test.txt:4: trailing white space"}},
        {Replaced(Replaced(good, " yī 1\n", " yī 1\t\r\n"), "U+4E07 万 yī 1", "U+4E07 万 qǐa 1"),
         {"test.txt:2: " + kCrLf, "test.txt:2: trailing white space",
          "test.txt:9: pinyin \"qǐa\": tone mark on the wrong letter"}},
        {"", {"test.txt:1: the file is empty: it must hold U+4E00..U+4E63"}},
        // A missing, doubled, misplaced or stray line is named once: the rows
        // after it are read against the code points they name.
        {Replaced(good, "U+4E05 丅 yī 1\n", ""), {"test.txt:7: no row for U+4E05"}},
        {Replaced(good, "U+4E05 丅 yī 1\nU+4E06 丆 yī 1\n", ""), {"test.txt:7: no row for U+4E05..U+4E06"}},
        {Replaced(good, "U+4E00 一 yī 1\n", ""), {"test.txt:2: no row for U+4E00"}},
        {Replaced(good, "U+4E05 丅 yī 1\n", "U+4E05 丅 yī 1\nU+4E05 丅 yī 1\n"), {"test.txt:8: U+4E05 twice, here and at line 7"}},
        {Replaced(good, "U+4E05 丅 yī 1\n", "U+4E05 丅 yī 1\nU+4E03 七 yī 1\n"), {"test.txt:8: U+4E03 twice, here and at line 5"}},
        {Replaced(good, "U+4E03 七 yī 1\n", "U+4E05 丅 yī 1\nU+4E03 七 yī 1\n"), {"test.txt:5: U+4E05 twice, here and at line 8"}},
        {Replaced(good, "U+4E05 丅 yī 1\nU+4E06 丆 yī 1\n", "U+4E06 丆 yī 1\nU+4E05 丅 yī 1\n"),
         {"test.txt:8: U+4E05 out of order, after U+4E06"}},
        {Replaced(Replaced(good, "U+4E05 丅 yī 1\n", ""), "U+4E20 丠 yī 1\n", "U+4E20 丠 yī 1\nU+4E05 丅 yī 1\n"),
         {"test.txt:34: U+4E05 out of order, after U+4E20"}},
        {Replaced(Replaced(good, "U+4E05 丅 yī 1\n", ""), "# header\n", "# header\nU+4E05 丅 yī 1\n"),
         {"test.txt:2: U+4E05 out of order"}},
        {Replaced(good, "U+4E08 丈 yī 1\n", "U+4E08 丈 yī 1\n" + block), {"test.txt:11: U+4E05 twice, here and at line 7"}},
        {Replaced(Replaced(good, block, ""), "U+4E20 丠 yī 1\n", "U+4E20 丠 yī 1\n" + block),
         {"test.txt:31: U+4E05 out of order, after U+4E20"}},
        // A line placed by its code point, though a character other than a
        // space follows it.
        {Replaced(good, "U+4E05 丅 yī 1\nU+4E06 丆 yī 1\n", "U+4E06 丆 yī 1\nU+4E05\u200B丅 yī 1\n"),
         {"test.txt:8: U+4E05 out of order, after U+4E06"}},
        {Replaced(good, "U+4E05 丅 yī 1\n", "U+4E05 丅 yī 1\nstray\n"),
         {"test.txt:8: expected \"U+XXXX <ideograph> <pinyin> <strokes> [<zhuyin>]\", found \"stray\""}},
        {Replaced(good, "U+4E05", "U+4e05"),
         {"test.txt:7: a line starts with its code point as U+XXXX in upper-case hex, found \"U+4e05\""}},
        {Replaced(Replaced(good, "U+4E05 丅 yī 1\n", ""), "U+4E06", "u+4e06"),
         {"test.txt:7: no row for U+4E05",
          "test.txt:7: a line starts with its code point as U+XXXX in upper-case hex, found \"u+4e06\""}},
        {Replaced(good, "U+4E05", "U+4E15"), {"test.txt:7: expected U+4E05, found U+4E15"}},
        {Replaced(good, "U+4E05", "U+4E64"), {"test.txt:7: expected U+4E05, found U+4E64, outside the range U+4E00..U+4E63"}},
        {Replaced(good, "U+4E05 丅", "U+4DFF ䷿"), {"test.txt:7: expected U+4E05, found U+4DFF, outside the range U+4E00..U+4E63"}},
        // Rows outside the range, below it as above, a block of them named at its first.
        {Replaced(good, "U+4E05 丅 yī 1\n", "U+4E05 丅 yī 1\nU+4DFF ䷿ yī 1\n"),
         {"test.txt:8: U+4DFF is outside the range U+4E00..U+4E63"}},
        {Replaced(good, "U+4E05 丅 yī 1\n", "U+4E05 丅 yī 1\n" + outside) + outside,
         {"test.txt:8: U+52B0 is outside the range U+4E00..U+4E63", "test.txt:105: U+52B0 is outside the range U+4E00..U+4E63"}},
        // Two slips, each named at its line, in the order of the lines.
        {Replaced(Replaced(good, "U+4E04 丄 yī 1\n", ""), "U+4E05 丅 yī 1", "U+4E05  丅 yī 1"),
         {"test.txt:6: no row for U+4E04", "test.txt:6: a doubled space: fields are separated by one space"}},
        {Replaced(Replaced(good, "U+4E05 丅 yī 1\n", ""), "U+4E30 丰 yī 1", "U+4E30 丰 yī 1 "),
         {"test.txt:7: no row for U+4E05", "test.txt:49: trailing white space"}},
        // After the last row as anywhere else, to the last line.
        {good + "U+4E64 乤 xià 4\n", {"test.txt:102: U+4E64 is outside the range U+4E00..U+4E63"}},
        {good + "U+4E63 乣 yī 1\n", {"test.txt:102: U+4E63 twice, here and at line 101"}},
        {good + good, {"test.txt:103: U+4E00 twice, here and at line 2"}},
        {Replaced(good, "U+4E62 乢 yī 1\nU+4E63 乣 yī 1\n", "U+4E63 乣 yī 1\nU+4E62 乢 yī 1\n"),
         {"test.txt:101: U+4E62 out of order, after U+4E63"}},
        {Replaced(good, "U+4E05 丅 yī 1\n", "") + "U+4E05 丅 yī 1\n", {"test.txt:101: U+4E05 out of order, after U+4E63"}},
        {good + "U+4E63 乣 yī 1\nxià 2\n",
         {"test.txt:102: U+4E63 twice, here and at line 101",
          "test.txt:103: expected \"U+XXXX <ideograph> <pinyin> <strokes> [<zhuyin>]\", found \"xià 2\""}},
        // Short of the range's end, named at the last line whatever else the
        // file holds; not where a line names the row, out of place or not.
        {good.substr(0, good.rfind("U+4E62")), {"test.txt:99: file ends before U+4E62: the range runs to U+4E63"}},
        {Replaced(shortOfEnd, "\n", "\r\n"), {"test.txt:1: " + kCrLf, "test.txt:100: " + kShort}},
        {Replaced(shortOfEnd, "\n", "\r"), {"test.txt:1: " + kCr, "test.txt:100: " + kShort}},
        {"\xEF\xBB\xBF" + shortOfEnd,
         {"test.txt:1: the file starts with a byte-order mark: data files are UTF-8 without one", "test.txt:100: " + kShort}},
        {"\xEF\xBB\xBF", {"test.txt:1: the file starts with a byte-order mark: data files are UTF-8 without one",
                           "test.txt:1: file ends before U+4E00: the range runs to U+4E63"}},
        {Replaced(shortOfEnd, " yī 1\n", " yī 1 \n"), {"test.txt:2: trailing white space", "test.txt:100: " + kShort}},
        {shortOfEnd + "\u00A0\n", {"test.txt:101: a blank line holds white space \"<U+00A0>\"", "test.txt:101: " + kShort}},
        {Replaced(shortOfEnd, "U+4E05 丅 yī 1\n", "U+4E05 丅 yī 1\nU+4E05 丅 yī 1\n"),
         {"test.txt:8: U+4E05 twice, here and at line 7", "test.txt:101: " + kShort}},
        {Replaced(shortOfEnd, "U+4E05 丅 yī 1", "U+4E05 丅 qǐa 1"),
         {"test.txt:7: pinyin \"qǐa\": tone mark on the wrong letter", "test.txt:100: " + kShort}},
        {Replaced(shortOfEnd, "U+4E05 丅 yī 1\n", ""), {"test.txt:7: no row for U+4E05", "test.txt:99: " + kShort}},
        {Replaced(good.substr(0, good.rfind("U+4E62")), "\n", "\r\n"),
         {"test.txt:1: " + kCrLf, "test.txt:99: file ends before U+4E62: the range runs to U+4E63"}},
        {Replaced(shortOfEnd, "# header\n", "# header\nU+4E63 乣 yī 1\n"), {"test.txt:2: U+4E63 out of order"}},
        // Every trailing row moved up is stepped past, not the last alone.
        {Replaced(Replaced(good.substr(0, good.rfind("U+4E62")), "# header\n", "# header\nU+4E63 乣 yī 1\n"),
                  "U+4E05 丅 yī 1\n", "U+4E05 丅 yī 1\nU+4E62 乢 yī 1\n"),
         {"test.txt:2: U+4E63 out of order", "test.txt:9: U+4E62 out of order, after U+4E05"}},
        {Replaced(good.substr(0, good.rfind("U+4E62")), "# header\n", "# header\nU+4E63 乣 yī 1\n"),
         {"test.txt:2: U+4E63 out of order", "test.txt:100: file ends before U+4E62: the range runs to U+4E63"}},
        // A wrong line in place of the last row stands for it and names it.
        {shortOfEnd + "U+4E05 丅 yī 1\n", {"test.txt:101: expected U+4E63, found U+4E05"}},
        {shortOfEnd + "U+4E64 乤 xià 4\n", {"test.txt:101: expected U+4E63, found U+4E64, outside the range U+4E00..U+4E63"}},
        // A line that names no code point stands for the row in its place, its fault the row's.
        {shortOfEnd + "xià 2\n",
         {"test.txt:101: expected \"U+XXXX <ideograph> <pinyin> <strokes> [<zhuyin>]\", found \"xià 2\""}},
        {good.substr(0, good.rfind("U+4E62")) + "U+4E05 丅 yī 1\n",
         {"test.txt:100: expected U+4E62, found U+4E05", "test.txt:100: " + kShort}},
    };
    for (const Case& c : cases) {
        // Whole message lists are compared exactly here; the first 40 bytes of the text identify a
        // failing case.
        EXPECT_EQ(Errors(c.text), c.messages) << c.text.substr(0, 40);
    }
}

// Its text served again and again, one read at a time, counted: by default
// bytes as /dev/zero serves them.
class EndlessSource : public std::streambuf {
public:
    // The default text is a single NUL byte, so every refill serves one byte and reads counts
    // bytes consumed.
    explicit EndlessSource(std::string text = std::string(1, '\0')) : text_(std::move(text)) {}
    // Number of times the stream asked for more input, read by the tests to bound how far the
    // reader goes.
    std::size_t reads = 0;

protected:
    // Each call serves the whole text again, so the stream never reaches end of file.
    int_type underflow() override {
        ++reads;
        // The get area is reset to the full text on every refill; the first character is returned
        // as the next one to read.
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return traits_type::to_int_type(text_[0]);
    }

private:
    std::string text_;
};

// Serves its text, then fails as a disk does.
class FailingSource : public std::streambuf {
public:
    // The whole text is made available once, up front; underflow runs only after all of it has
    // been consumed.
    explicit FailingSource(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    // Any read past the text fails with EIO by throwing std::system_error.
    int_type underflow() override { throw std::system_error(EIO, std::generic_category()); }

private:
    std::string text_;
};

TEST(DataFile, StopsAtAReadErrorOrAnEndlessLineOrFile) {
    FailingSource failing(FileWith(-1, "").substr(0, 50));
    // The message ends with the text of EIO from the generic category, and no other message
    // follows, such as one for rows that were never read.
    EXPECT_EQ(Errors(failing), std::vector<std::string>{"test.txt:4: cannot read: " + std::generic_category().message(EIO)});

    EndlessSource endless;
    // An endless run of NUL bytes is one line that never ends, so the reader must give up at the
    // line-length limit.
    EXPECT_EQ(Errors(endless), std::vector<std::string>{"test.txt:1: line longer than 4096 bytes"});
    // With one byte per read, at most 4097 reads means the reader stops about one byte past the
    // 4096-byte limit instead of running on forever.
    EXPECT_LE(endless.reads, 4097u) << "reads no further than the longest line allowed";

    // Each refill serves one short line, so reads approximately counts lines and the file is
    // endless in lines rather than bytes.
    EndlessSource lines("x\n");
    std::vector<std::string> errors = Errors(lines);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "test.txt:10001: more than 10000 lines: a data file holds one line per code point");
    // Reading stops at the line limit, at most one read per line served.
    EXPECT_LE(lines.reads, 10001u) << "reads no further than the most lines allowed";

    // The limits are inclusive, and every line counts, comments and blank
    // lines too. Where reading stopped, the rest is unknown: no row is named
    // missing at the end.
    const std::string good = FileWith(-1, "");  // 101 lines
    // Expected alone in the cases below, so no "file ends before" message may follow once the line
    // limit is hit.
    const std::string kTooMany = "test.txt:10001: more than 10000 lines: a data file holds one line per code point";
    struct Case {
        std::string text;
        std::vector<std::string> messages;
    };
    // Boundaries of both limits: a 4096-byte line passes and 4097 fails; 101 + 9899 = 10000 lines
    // pass and 101 + 9900 = 10001 fail, whether the extra lines are comments or blank.
    const Case cases[] = {
        {"#" + std::string(4095, 'x') + "\n" + good, {}},
        {"#" + std::string(4096, 'x') + "\n" + good, {"test.txt:1: line longer than 4096 bytes"}},
        {good.substr(0, good.rfind("U+4E63")) + "#" + std::string(4096, 'x') + "\n",
         {"test.txt:101: line longer than 4096 bytes"}},
        {good + Repeated("#\n", 9899), {}},
        {good + Repeated("\n", 9899), {}},
        {good + Repeated("#\n", 9900), {kTooMany}},
        {good + Repeated("\n", 9900), {kTooMany}},
        {good.substr(0, good.rfind("U+4E63")) + Repeated("\n", 9901), {kTooMany}},
    };
    // Compared exactly, so a case expecting {} also checks that a long but allowed file yields no
    // message at all.
    for (const Case& c : cases) {
        EXPECT_EQ(Errors(c.text), c.messages) << c.text.substr(0, 40) << "... of " << c.text.size() << " bytes";
    }
}

// The range passed by the caller must be whole blocks of 100 code points inside U+4E00..U+9FA5,
// and the file must cover it exactly.
TEST(DataFile, RangeMustBeWholeAndComplete) {
    std::string text = FileWith(-1, "");
    // Without U+4E63 the file has 100 lines, and the shortfall is named at the last line read.
    EXPECT_EQ(FirstError(text.substr(0, text.rfind("U+4E63"))), "test.txt:100: file ends before U+4E63: the range runs to U+4E63");
    EXPECT_EQ(FirstError(text + "U+4E64 乤 xià 4\n"), "test.txt:102: U+4E64 is outside the range U+4E00..U+4E63");
    // The range is the block after the one the file holds, and the test expects one message for
    // the whole file rather than one per line.
    EXPECT_EQ(Errors(Replaced(text, "# header\n", "# header\nstray\n"), {0x4E64, 0x4EC7}),
              std::vector<std::string>{"test.txt:3: no row in the range U+4E64..U+4EC7: the rows name U+4E00..U+4E63"})
        << "a range that does not fit the file is named once, at its first row, not at every line";
    // A comment after the last row is accepted.
    EXPECT_EQ(FirstError(text + "# after the last row\n"), "no error");
    // A bad range throws std::invalid_argument rather than DataFileError, so Read is used here;
    // Errors would let it escape.
    EXPECT_THROW(Read(text, {0x4E01, 0x4E64}), std::invalid_argument) << "a range is the caller's fault, not the file's";
    // Block starts are counted from U+4E00 in steps of 100: U+4E01 is off by one.
    EXPECT_EQ(readings::RangeError({0x4E01, 0x4E64}), "U+4E01..U+4E64 does not start on a block of 100 code points");
    // U+4E00..U+4E62 holds 99 code points, one short of a whole block.
    EXPECT_EQ(readings::RangeError({0x4E00, 0x4E62}), "U+4E00..U+4E62 is not whole blocks of 100 code points");
    EXPECT_EQ(readings::RangeError({0x9FA4, 0x9FA6}), "U+9FA4..U+9FA6 is not within U+4E00..U+9FA5");
    // A range that runs backwards is reported with the same wording as one outside the table.
    EXPECT_EQ(readings::RangeError({0x4E64, 0x4E00}), "U+4E64..U+4E00 is not within U+4E00..U+9FA5");
    // The last block runs U+9DB0..U+9FA5, only 502 code points, and is accepted because it ends
    // where the table ends; RangeError gives a false value for a good range.
    EXPECT_FALSE(readings::RangeError({0x9DB0, 0x9FA5}));
}

}  // namespace
