// Figures and sample rows of the readings of U+5760..U+5C0F.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "table_rows.h"

namespace {

using readings_test::RendersOtherSyllable;
using readings_test::RowsIn;
using readings_test::TableRow;
using readings_test::ZhuyinTone;

// The range is inclusive at both ends: 0x5C0F - 0x5760 + 1 = 1200 code points, the row count the
// first test asserts.
constexpr char32_t kFirst = 0x5760;
constexpr char32_t kLast = 0x5C0F;

// Upper-cases the letters that occur in the pinyin of this range.
std::string UpperPinyin(const std::string& text, bool firstOnly) {
    // Pairs of lower- and upper-case marked vowels and ü as UTF-8 strings; every letter here takes
    // two bytes, which the two-byte step below relies on.
    static const std::vector<std::pair<std::string, std::string>> kMarked = {
        {"ā", "Ā"}, {"á", "Á"}, {"ǎ", "Ǎ"}, {"à", "À"}, {"ē", "Ē"}, {"é", "É"},
        {"ě", "Ě"}, {"è", "È"}, {"ī", "Ī"}, {"í", "Í"}, {"ǐ", "Ǐ"}, {"ì", "Ì"},
        {"ō", "Ō"}, {"ó", "Ó"}, {"ǒ", "Ǒ"}, {"ò", "Ò"}, {"ū", "Ū"}, {"ú", "Ú"},
        {"ǔ", "Ǔ"}, {"ù", "Ù"}, {"ü", "Ü"}, {"ǘ", "Ǘ"}, {"ǚ", "Ǚ"}, {"ǜ", "Ǜ"}};
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // With firstOnly only the letter at byte 0 changes: "lüè" gives "Lüè", while "ǎn" gives
        // "Ǎn" because the marked vowel itself sits at byte 0.
        const bool convert = !firstOnly || i == 0;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // ASCII bytes are one letter each; only a..z are shifted to upper case, and digits or
        // other ASCII are copied as they are.
        if (c < 0x80) {
            out += convert && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A')
                                                   : static_cast<char>(c);
            ++i;
            continue;
        }
        // A byte of 0x80 or above is taken as the lead of a two-byte letter, so the text may hold
        // only ASCII and two-byte letters.
        const std::string letter = text.substr(i, 2);
        std::string mapped = letter;
        // Linear search of the table; a two-byte letter that is not listed, or one that is not to
        // be converted, is copied unchanged.
        if (convert)
            for (const auto& [lower, upper] : kMarked)
                if (lower == letter) mapped = upper;
        out += mapped;
        i += 2;
    }
    return out;
}

// Sort key built from the syllable, tone and stroke count.
std::string KeyFromPinyin(const TableRow& row) {
    std::string syllable;
    for (std::size_t i = 0; i < row.syllable.size(); ++i) {
        // The two-byte ü becomes V, and the extra ++i skips its second byte; every other byte is
        // taken as a..z and shifted to upper case.
        if (row.syllable.compare(i, 2, "ü") == 0) {
            syllable += 'V';
            ++i;
        } else {
            syllable += static_cast<char>(row.syllable[i] - 'a' + 'A');
        }
    }
    // Tone, comma, stroke count padded to two digits, semicolon: tone 4 and 7 strokes give
    // "4,07;", so the syllable "zhui" yields "ZHUI4,07;".
    char tail[8];
    std::snprintf(tail, sizeof tail, "%d,%02d;", row.tone, row.strokeCount);
    return syllable + tail;
}

// The zhuyin shows the pinyin's tone.
bool SameTone(const TableRow& r) { return ZhuyinTone(r.zhuyin) == r.tone; }

// Loads the range's rows once and checks range-wide figures and the number of rows matching each
// predicate.
TEST(Readings5760To5C0F, FiguresOfTheRange) {
    const std::vector<TableRow> rows = RowsIn(kFirst, kLast);
    // ASSERT rather than EXPECT: the minmax result below is dereferenced, which needs a non-empty
    // range.
    ASSERT_EQ(rows.size(), 1200u);

    std::set<std::string> syllables;
    for (const TableRow& r : rows) {
        // Placeholders are left out; the set keeps each toneless syllable once however many tones
        // or rows use it.
        if (!r.placeholder) syllables.insert(r.syllable);
    }
    // Only the stroke counts of the two rows found are read, so which of several tied rows is
    // returned does not matter.
    const auto [fewest, most] = std::minmax_element(
        rows.begin(), rows.end(),
        [](const TableRow& a, const TableRow& b) { return a.strokeCount < b.strokeCount; });

    readings_test::ExpectFigures({
        {"toneless syllables", syllables.size(), 320},
        {"fewest strokes", static_cast<std::size_t>(fewest->strokeCount), 3},
        {"most strokes", static_cast<std::size_t>(most->strokeCount), 25},
    });
    // The five tone counts add to 1200 (293+319+208+379+1), and the three kinds of listed zhuyin
    // split the 51 listed rows as 26+11+14; the neutral-dot count overlaps those kinds.
    readings_test::ExpectCounts(rows, {
        {"rows in tone 1", readings_test::InTone(1), 293},
        {"rows in tone 2", readings_test::InTone(2), 319},
        {"rows in tone 3", readings_test::InTone(3), 208},
        {"rows in tone 4", readings_test::InTone(4), 379},
        {"rows in the neutral tone", readings_test::InTone(5), 1},
        {"placeholder rows", readings_test::IsPlaceholder, 0},
        {"rows with a listed zhuyin", [](const TableRow& r) { return r.listedZhuyin(); }, 51},
        {"listed zhuyin in another tone of the same syllable",
         [](const TableRow& r) { return r.listedZhuyin() && !RendersOtherSyllable(r) && !SameTone(r); }, 26},
        {"listed zhuyin of another syllable in the same tone",
         [](const TableRow& r) { return RendersOtherSyllable(r) && SameTone(r); }, 11},
        {"listed zhuyin of another syllable and tone",
         [](const TableRow& r) { return RendersOtherSyllable(r) && !SameTone(r); }, 14},
        {"listed zhuyin with the neutral dot for a toned pinyin",
         [](const TableRow& r) { return r.listedZhuyin() && r.tone != 5 && ZhuyinTone(r.zhuyin) == 5; }, 18},
        {"rows whose capitalised, upper-case pinyin and key follow the pinyin",
         [](const TableRow& r) {
             // Both upper-case forms are rebuilt from the pinyin and the key from syllable, tone
             // and strokes; all 1200 rows must agree.
             return r.capitalized == UpperPinyin(r.pinyin, true) && r.upper == UpperPinyin(r.pinyin, false) &&
                    r.sortKey == KeyFromPinyin(r);
         },
         1200},
    });
}

// Each entry gives a code point and six texts in the order pinyin, capitalised, upper case,
// zhuyin, stroke count and sort key.
TEST(Readings5760To5C0F, SampleRows) {
    readings_test::ExpectRows({
        // first and last row of the range
        {0x5760, {"zhuì", "Zhuì", "ZHUÌ", "ㄓㄨㄟˋ", "7", "ZHUI4,07;"}},
        {0x5C0F, {"xiǎo", "Xiǎo", "XIǍO", "ㄒㄧㄠˇ", "3", "XIAO3,03;"}},
        // the neutral-tone row
        {0x58ED, {"san", "San", "SAN", "·ㄙㄢ", "5", "SAN5,05;"}},
        // ü with and without its mark: V in the key
        {0x578F, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "9", "LV4,09;"}},
        {0x5973, {"nǚ", "Nǚ", "NǙ", "ㄋㄩˇ", "3", "NV3,03;"}},
        {0x5A69, {"nüè", "Nüè", "NÜÈ", "ㄢˋ", "11", "NVE4,11;"}},
        {0x5BFD, {"lüè", "Lüè", "LÜÈ", "ㄌㄨㄛ", "7", "LVE4,07;"}},
        // u after j, q, x is ㄩ in the zhuyin, U in the key
        {0x59C1, {"xǔ", "Xǔ", "XǓ", "ㄒㄩˇ", "8", "XU3,08;"}},
        {0x57DB, {"jiōng", "Jiōng", "JIŌNG", "ㄐㄩㄥ", "10", "JIONG1,10;"}},
        // tone-marked first letters, one-letter pinyin
        {0x57EF, {"ǎn", "Ǎn", "ǍN", "ㄢˇ", "11", "AN3,11;"}},
        {0x5878, {"ōu", "Ōu", "ŌU", "ㄡ", "14", "OU1,14;"}},
        {0x59B8, {"ē", "Ē", "Ē", "ㄜ", "8", "E1,08;"}},
        // smallest and largest stroke counts
        {0x58EB, {"shì", "Shì", "SHÌ", "ㄕˋ", "3", "SHI4,03;"}},
        {0x58EA, {"wān", "Wān", "WĀN", "ㄨㄢ", "25", "WAN1,25;"}},
        // listed zhuyin: the key still follows the pinyin
        {0x578A, {"mín", "Mín", "MÍN", "·ㄇㄧㄣ", "8", "MIN2,08;"}},
        {0x5C05, {"kēi", "Kēi", "KĒI", "ㄎㄜˋ", "10", "KEI1,10;"}},
    });
}

}  // namespace
