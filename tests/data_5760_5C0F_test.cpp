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

using readings_test::CountRows;
using readings_test::ExpectRow;
using readings_test::RowsIn;
using readings_test::TableRow;

constexpr char32_t kFirst = 0x5760;
constexpr char32_t kLast = 0x5C0F;

// Tone of a zhuyin text: 5 for the leading neutral dot, 2..4 for a trailing
// mark, 1 for no sign.
int ZhuyinTone(const std::string& zhuyin) {
    auto endsWith = [&](const std::string& sign) {
        return zhuyin.size() >= sign.size() &&
               zhuyin.compare(zhuyin.size() - sign.size(), sign.size(), sign) == 0;
    };
    if (zhuyin.rfind("·", 0) == 0) return 5;
    if (endsWith("ˊ")) return 2;
    if (endsWith("ˇ")) return 3;
    if (endsWith("ˋ")) return 4;
    return 1;
}

// Upper-cases the letters that occur in the pinyin of this range.
std::string UpperPinyin(const std::string& text, bool firstOnly) {
    static const std::vector<std::pair<std::string, std::string>> kMarked = {
        {"ā", "Ā"}, {"á", "Á"}, {"ǎ", "Ǎ"}, {"à", "À"}, {"ē", "Ē"}, {"é", "É"},
        {"ě", "Ě"}, {"è", "È"}, {"ī", "Ī"}, {"í", "Í"}, {"ǐ", "Ǐ"}, {"ì", "Ì"},
        {"ō", "Ō"}, {"ó", "Ó"}, {"ǒ", "Ǒ"}, {"ò", "Ò"}, {"ū", "Ū"}, {"ú", "Ú"},
        {"ǔ", "Ǔ"}, {"ù", "Ù"}, {"ü", "Ü"}, {"ǘ", "Ǘ"}, {"ǚ", "Ǚ"}, {"ǜ", "Ǜ"}};
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const bool convert = !firstOnly || i == 0;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += convert && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A')
                                                   : static_cast<char>(c);
            ++i;
            continue;
        }
        const std::string letter = text.substr(i, 2);
        std::string mapped = letter;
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
        if (row.syllable.compare(i, 2, "ü") == 0) {
            syllable += 'V';
            ++i;
        } else {
            syllable += static_cast<char>(row.syllable[i] - 'a' + 'A');
        }
    }
    char tail[8];
    std::snprintf(tail, sizeof tail, "%d,%02d;", row.tone, row.strokeCount);
    return syllable + tail;
}

struct Figure {
    const char* what;
    std::size_t counted;
    std::size_t expected;
};

TEST(Readings5760To5C0F, FiguresOfTheRange) {
    const std::vector<TableRow> rows = RowsIn(kFirst, kLast);
    ASSERT_EQ(rows.size(), 1200u);

    auto withTone = [&](int tone) {
        return CountRows(rows, [tone](const TableRow& r) { return r.tone == tone; });
    };
    auto listedWhere = [&](auto&& predicate) {
        return CountRows(rows, [&](const TableRow& r) {
            return !r.placeholder && r.listedZhuyin() && predicate(r);
        });
    };
    const auto sameSyllable = [](const TableRow& r) {
        return r.zhuyinToneless() == r.standardToneless();
    };
    const auto sameTone = [](const TableRow& r) { return ZhuyinTone(r.zhuyin) == r.tone; };

    std::set<std::string> syllables;
    int fewest = 99, most = 0;
    for (const TableRow& r : rows) {
        if (!r.placeholder) syllables.insert(r.syllable);
        fewest = std::min(fewest, r.strokeCount);
        most = std::max(most, r.strokeCount);
    }

    const Figure figures[] = {
        {"rows in tone 1", withTone(1), 293},
        {"rows in tone 2", withTone(2), 319},
        {"rows in tone 3", withTone(3), 208},
        {"rows in tone 4", withTone(4), 379},
        {"rows in the neutral tone", withTone(5), 1},
        {"placeholder rows", CountRows(rows, [](const TableRow& r) { return r.placeholder; }), 0},
        {"toneless syllables", syllables.size(), 320},
        {"rows with a listed zhuyin", listedWhere([](const TableRow&) { return true; }), 51},
        {"listed zhuyin in another tone of the same syllable",
         listedWhere([&](const TableRow& r) { return sameSyllable(r) && !sameTone(r); }), 26},
        {"listed zhuyin of another syllable in the same tone",
         listedWhere([&](const TableRow& r) { return !sameSyllable(r) && sameTone(r); }), 11},
        {"listed zhuyin of another syllable and tone",
         listedWhere([&](const TableRow& r) { return !sameSyllable(r) && !sameTone(r); }), 14},
        {"listed zhuyin with the neutral dot for a toned pinyin",
         listedWhere([](const TableRow& r) { return r.tone != 5 && ZhuyinTone(r.zhuyin) == 5; }), 18},
        {"rows whose capitalised, upper-case pinyin and key follow the pinyin",
         CountRows(rows,
                   [](const TableRow& r) {
                       return r.capitalized == UpperPinyin(r.pinyin, true) &&
                              r.upper == UpperPinyin(r.pinyin, false) &&
                              r.sortKey == KeyFromPinyin(r);
                   }),
         1200},
        {"fewest strokes", static_cast<std::size_t>(fewest), 3},
        {"most strokes", static_cast<std::size_t>(most), 25},
    };
    for (const Figure& f : figures) EXPECT_EQ(f.counted, f.expected) << f.what;
}

struct SampleRow {
    char32_t codePoint;
    std::vector<std::string> entries;
};

TEST(Readings5760To5C0F, SampleRows) {
    static const SampleRow kRows[] = {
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
    };
    for (const SampleRow& row : kRows) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << std::uppercase
                                        << static_cast<unsigned>(row.codePoint));
        ExpectRow(row.codePoint, row.entries);
    }
}

}  // namespace
