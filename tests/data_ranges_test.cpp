// The reading data range by range: the figures stated for each data file (or
// for its blocks, where they are stated block by block), the facts that belong
// to one range only, the order of chosen keys, and sample rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "table_rows.h"

namespace {

using readings_test::CountRows;
using readings_test::RendersOtherSyllable;
using readings_test::RowAt;
using readings_test::RowPredicate;
using readings_test::TableRow;
using readings_test::ZhuyinTone;

constexpr int kUnstated = -1;

struct Span {
    char32_t first, last;
};

constexpr Span Block(char32_t first) { return {first, first + kRowsPerBlock - 1}; }

// What is stated of the rows of some spans of code points; kUnstated (or an
// empty list) where nothing is.
struct RangeFigures {
    const char* name;
    std::vector<Span> spans;
    std::array<int, 4> tones{kUnstated, kUnstated, kUnstated, kUnstated};  // rows in tones 1 to 4
    int neutral = kUnstated;        // rows whose pinyin has no tone mark
    int placeholders = kUnstated;
    int standard = kUnstated;       // rows whose zhuyin is the standard rendering of the pinyin
    int listed = kUnstated;         // rows whose zhuyin is not
    int otherTone = kUnstated;      //   of these, the pinyin's syllable in another tone
    int otherSyllable = kUnstated;  //   another syllable (two syllables and the syllabic nasal included)
    int otherSyllableSameTone = kUnstated;
    int otherSyllableOtherTone = kUnstated;
    int twoSyllables = kUnstated;
    int markedFirst = kUnstated;    // pinyin beginning with a tone-marked letter
    int umlaut = kUnstated;         // pinyin with ü
    int fewestStrokes = kUnstated;
    int mostStrokes = kUnstated;
    int syllables = kUnstated;      // distinct toneless syllables, a placeholder's "none" among them
    int sortKeys = kUnstated;       // distinct sort keys
    int pinyins = kUnstated;        // distinct pinyin texts
    int zhuyins = kUnstated;        // distinct zhuyin texts
    int identicalGroups = kUnstated;  // groups of rows that share all six texts
    int identicalRows = kUnstated;    // rows in such groups
    std::vector<char32_t> placeholdersAt{}, neutralAt{}, umlautAt{}, listedAt{}, fewestAt{}, mostAt{};
};

bool Listed(const TableRow& r) { return r.listedZhuyin(); }
bool OtherTone(const TableRow& r) { return r.listedZhuyin() && !RendersOtherSyllable(r); }
bool OtherSyllableSameTone(const TableRow& r) { return RendersOtherSyllable(r) && ZhuyinTone(r.zhuyin) == r.tone; }
bool OtherSyllableOtherTone(const TableRow& r) { return RendersOtherSyllable(r) && ZhuyinTone(r.zhuyin) != r.tone; }
bool Neutral(const TableRow& r) { return r.tone == 5; }
bool Umlaut(const TableRow& r) { return r.hasUmlaut; }

const std::vector<RangeFigures> kFigures = {
    {.name = "U4E00_52AF", .spans = {{0x4E00, 0x52AF}}, .placeholders = 3, .listed = 63, .twoSyllables = 3},
    {.name = "U52B0_575F", .spans = {{0x52B0, 0x575F}}, .tones = {341, 277, 188, 375}, .neutral = 12,
     .placeholders = 7, .twoSyllables = 4, .fewestStrokes = 2, .mostStrokes = 30, .mostAt = {0x53B5}},
    {.name = "U5760_5C0F", .spans = {{0x5760, 0x5C0F}}, .tones = {293, 319, 208, 379}, .neutral = 1,
     .placeholders = 0, .listed = 51, .otherTone = 26, .otherSyllableSameTone = 11, .otherSyllableOtherTone = 14,
     .fewestStrokes = 3, .mostStrokes = 25, .syllables = 320},
    {.name = "U5C10_60BF", .spans = {{0x5C10, 0x60BF}}, .neutral = 1, .placeholders = 2, .listed = 65,
     .fewestStrokes = 2, .mostStrokes = 25, .fewestAt = {0x5DDC, 0x5EF4}, .mostAt = {0x5EF3, 0x5F60}},
    {.name = "U60C0_656F", .spans = {{0x60C0, 0x656F}}, .tones = {309, 242, 253, 396}, .neutral = 0,
     .placeholders = 0, .standard = 1119, .listed = 81, .otherTone = 32, .otherSyllableSameTone = 16,
     .otherSyllableOtherTone = 33, .fewestStrokes = 3, .mostStrokes = 28, .syllables = 319, .sortKeys = 1096,
     .umlautAt = {0x616E, 0x6314, 0x635B, 0x63A0}, .fewestAt = {0x624C, 0x624D}, .mostAt = {0x6207}},
    {.name = "U6570_6A1F", .spans = {{0x6570, 0x6A1F}}, .tones = {299, 322, 220, 357}, .neutral = 0,
     .listed = 84, .otherTone = 39, .otherSyllableSameTone = 16, .otherSyllableOtherTone = 29,
     .fewestStrokes = 4, .mostStrokes = 25, .syllables = 303, .placeholdersAt = {0x6730, 0x685B},
     .umlautAt = {0x65C5, 0x6712, 0x68A0, 0x6988},
     .fewestAt = {0x6587, 0x6597, 0x65A4, 0x65B9, 0x65E0, 0x65E1, 0x65E5, 0x66F0, 0x6708, 0x6728, 0x6729},
     .mostAt = {0x65B8, 0x66EF}},
    {.name = "U6A20_6ECF", .spans = {{0x6A20, 0x6ECF}}, .tones = {302, 323, 183, 391}, .neutral = 1,
     .placeholders = 0, .standard = 1138, .listed = 62, .otherTone = 25, .otherSyllableSameTone = 12,
     .otherSyllableOtherTone = 25, .markedFirst = 21, .fewestStrokes = 3, .mostStrokes = 28, .syllables = 308,
     .sortKeys = 1096, .identicalGroups = 86, .identicalRows = 182, .neutralAt = {0x6C62},
     .umlautAt = {0x6AD6, 0x6ADA, 0x6C00, 0x6C2F, 0x6C91}, .fewestAt = {0x6C35}, .mostAt = {0x6B1E, 0x6B1F}},
    {.name = "U6ED0_737F", .spans = {{0x6ED0, 0x737F}}, .neutral = 1, .placeholders = 1, .listed = 45,
     .fewestStrokes = 3, .mostStrokes = 33, .placeholdersAt = {0x70EA}, .neutralAt = {0x7233}, .mostAt = {0x7229}},
    {.name = "Block6ED0", .spans = {Block(0x6ED0)}, .listedAt = {0x6F1A, 0x6F30}},
    {.name = "Block6F34", .spans = {Block(0x6F34)}, .mostStrokes = 17,
     .listedAt = {0x6F48, 0x6F49, 0x6F4C, 0x6F60, 0x6F66, 0x6F6C, 0x6F75}, .mostAt = {0x6F80}},
    {.name = "Block6F98", .spans = {Block(0x6F98)}, .listedAt = {0x6F9A, 0x6FAE, 0x6FF8}},
    {.name = "Block6FFC", .spans = {Block(0x6FFC)}, .umlautAt = {0x6FFE}, .listedAt = {0x702D}},
    {.name = "Block7060", .spans = {Block(0x7060)}, .fewestStrokes = 4, .mostStrokes = 32,
     .listedAt = {0x7083, 0x7098, 0x70AE, 0x70B0, 0x70B6, 0x70B8}, .fewestAt = {0x706B, 0x706C}, .mostAt = {0x706A}},
    {.name = "Block70C4", .spans = {Block(0x70C4)}, .umlautAt = {0x7112}, .listedAt = {0x70E5, 0x7112, 0x7118, 0x7127}},
    {.name = "Block7128", .spans = {Block(0x7128)}, .listedAt = {0x712F, 0x7154, 0x7156, 0x7176}},
    {.name = "Block718C", .spans = {Block(0x718C)}, .listedAt = {0x71A5, 0x71A8, 0x71AC, 0x71B0}},
    {.name = "Block71F0", .spans = {Block(0x71F0)}, .listedAt = {0x71FE, 0x7213, 0x723B}},
    {.name = "Block7254", .spans = {Block(0x7254)}, .listedAt = {0x729B, 0x72A4, 0x72AE}},
    {.name = "Block72B8", .spans = {Block(0x72B8)}, .listedAt = {0x72BF, 0x72DF, 0x72F5, 0x72F6}},
    {.name = "Block731C", .spans = {Block(0x731C)}, .listedAt = {0x7324, 0x7332, 0x7355, 0x7374}},
    {.name = "U7380_782F", .spans = {{0x7380, 0x782F}}, .tones = {274, 341, 202, 374}, .neutral = 2,
     .placeholders = 7, .listed = 41, .fewestStrokes = 4, .mostStrokes = 30,
     .placeholdersAt = {0x74E7, 0x74F0, 0x74F1, 0x74F8, 0x74FC, 0x7505, 0x7553}, .neutralAt = {0x74F2, 0x7684},
     .fewestAt = {0x738B, 0x74E6}, .mostAt = {0x7675}},
    {.name = "U7830_7CDF", .spans = {{0x7830, 0x7CDF}}, .tones = {289, 320, 179, 410}, .neutral = 2,
     .placeholders = 0, .listed = 58, .otherTone = 35, .twoSyllables = 8, .umlaut = 7, .fewestStrokes = 4,
     .mostStrokes = 32, .sortKeys = 1078, .pinyins = 534, .zhuyins = 548, .neutralAt = {0x7B7D, 0x7C42},
     .fewestAt = {0x793B, 0x79B8}, .mostAt = {0x7C72}},
    {.name = "U7CE0_818F", .spans = {{0x7CE0, 0x818F}}, .tones = {291, 311, 217, 379}, .neutral = 1,
     .placeholders = 1, .listed = 33, .fewestStrokes = 3, .mostStrokes = 29},
    {.name = "U8190_863F", .spans = {{0x8190, 0x863F}}, .tones = {282, 384, 173, 360}, .neutral = 1,
     .listed = 37, .otherTone = 21, .otherSyllable = 16, .otherSyllableOtherTone = 7, .markedFirst = 23,
     .umlaut = 5, .fewestStrokes = 3, .mostStrokes = 25, .fewestAt = {0x8279}, .mostAt = {0x81E0, 0x81E1}},
    {.name = "U8640_FourBlocks", .spans = {{0x8640, 0x86A3}, {0x876C, 0x87CF}, {0x8960, 0x8A27}},
     .tones = {94, 135, 51, 120}, .neutral = 0, .placeholders = 0, .listed = 10, .otherTone = 6,
     .otherSyllable = 4, .otherSyllableOtherTone = 3, .markedFirst = 4, .umlaut = 2, .fewestStrokes = 4,
     .mostStrokes = 29, .fewestAt = {0x89C1}, .mostAt = {0x864B}},
    {.name = "U8640_EightBlocks", .spans = {{0x86A4, 0x876B}, {0x87D0, 0x895F}, {0x8A28, 0x8AEF}},
     .tones = {179, 249, 126, 246}, .neutral = 0, .placeholders = 0, .listed = 28, .markedFirst = 11, .umlaut = 4,
     .fewestStrokes = 5, .mostStrokes = 27, .fewestAt = {0x8864}, .mostAt = {0x883D, 0x883E, 0x883F}},
    {.name = "U8AF0_EightBlocks", .spans = {{0x8AF0, 0x8B53}, {0x8BB8, 0x8C1B}, {0x8CE4, 0x8E73}, {0x8ED8, 0x8F9F}},
     .tones = {175, 213, 130, 282}, .neutral = 0, .placeholders = 0, .listed = 28, .markedFirst = 18, .umlaut = 0,
     .fewestStrokes = 4, .mostStrokes = 26, .fewestAt = {0x8D1D, 0x8F66}, .mostAt = {0x8DB2, 0x8F65}},
    {.name = "U8AF0_FourBlocks", .spans = {Block(0x8B54), Block(0x8C1C), Block(0x8C80), Block(0x8E74)},
     .placeholders = 0, .listed = 9, .umlaut = 0, .identicalGroups = 31},
    {.name = "Block8B54", .spans = {Block(0x8B54)}, .tones = {11, 22, 15, 52}, .neutral = 0, .fewestStrokes = 2, .mostStrokes = 29},
    {.name = "Block8C1C", .spans = {Block(0x8C1C)}, .tones = {29, 26, 14, 31}, .neutral = 0, .fewestStrokes = 7, .mostStrokes = 28},
    {.name = "Block8C80", .spans = {Block(0x8C80)}, .tones = {25, 21, 10, 44}, .neutral = 0, .fewestStrokes = 7, .mostStrokes = 27},
    {.name = "Block8E74", .spans = {Block(0x8E74)}, .tones = {27, 19, 18, 36}, .neutral = 0, .fewestStrokes = 7, .mostStrokes = 28},
    {.name = "U8FA0_944F", .spans = {{0x8FA0, 0x944F}}, .neutral = 1, .placeholders = 0, .listed = 45, .umlaut = 5,
     .fewestStrokes = 3, .mostStrokes = 26, .neutralAt = {0x8FBB}, .fewestAt = {0x8FB6},
     .mostAt = {0x91C1, 0x91C3, 0x91C4, 0x91C5}},
    {.name = "Block8FA0", .spans = {Block(0x8FA0)}, .tones = {16, 30, 11, 42}, .neutral = 1, .fewestStrokes = 3, .mostStrokes = 21},
    {.name = "Block9004", .spans = {Block(0x9004)}, .tones = {11, 30, 12, 47}, .neutral = 0, .fewestStrokes = 9, .mostStrokes = 14},
    {.name = "Block9068", .spans = {Block(0x9068)}, .tones = {31, 30, 10, 29}, .neutral = 0, .fewestStrokes = 4, .mostStrokes = 22},
    {.name = "Block90CC", .spans = {Block(0x90CC)}, .tones = {31, 29, 11, 29}, .neutral = 0, .fewestStrokes = 8, .mostStrokes = 18},
    {.name = "Block9130", .spans = {Block(0x9130)}, .tones = {25, 28, 14, 33}, .neutral = 0, .fewestStrokes = 7, .mostStrokes = 21},
    {.name = "Block9194", .spans = {Block(0x9194)}, .tones = {22, 27, 16, 35}, .neutral = 0, .fewestStrokes = 7, .mostStrokes = 26},
    {.name = "Block91F8", .spans = {Block(0x91F8)}, .tones = {27, 29, 18, 26}, .neutral = 0, .fewestStrokes = 11, .mostStrokes = 14},
    {.name = "Block925C", .spans = {Block(0x925C)}, .tones = {28, 22, 20, 30}, .neutral = 0, .fewestStrokes = 12, .mostStrokes = 15},
    {.name = "Block92C0", .spans = {Block(0x92C0)}, .tones = {24, 33, 10, 33}, .neutral = 0, .fewestStrokes = 14, .mostStrokes = 16},
    {.name = "Block9324", .spans = {Block(0x9324)}, .tones = {33, 27, 14, 26}, .neutral = 0, .fewestStrokes = 15, .mostStrokes = 17},
    {.name = "Block9388", .spans = {Block(0x9388)}, .tones = {28, 27, 16, 29}, .neutral = 0, .fewestStrokes = 16, .mostStrokes = 19},
    {.name = "Block93EC", .spans = {Block(0x93EC)}, .tones = {30, 24, 12, 34}, .neutral = 0, .fewestStrokes = 18, .mostStrokes = 22},
    {.name = "U9450_98FF", .spans = {{0x9450, 0x98FF}}, .tones = {299, 336, 180, 384}, .neutral = 1,
     .placeholders = 0, .listed = 44, .fewestStrokes = 2, .mostStrokes = 39, .syllables = 303, .sortKeys = 1098,
     .neutralAt = {0x97A1}, .mostAt = {0x9750}},
    {.name = "U9450_98FF_But9750", .spans = {{0x9450, 0x974F}, {0x9751, 0x98FF}}, .mostStrokes = 29},
    {.name = "U9900_9DAF", .spans = {{0x9900, 0x9DAF}}, .neutral = 1, .placeholders = 0, .listed = 28,
     .fewestStrokes = 3, .mostStrokes = 33, .neutralAt = {0x9B98}, .fewestAt = {0x9963, 0x9A6C}, .mostAt = {0x9C7B}},
    {.name = "U9DB0_9FA5", .spans = {{0x9DB0, 0x9FA5}}, .neutral = 1, .placeholders = 0, .listed = 13,
     .fewestStrokes = 5, .mostStrokes = 51, .neutralAt = {0x9EB6}, .fewestAt = {0x9E1F, 0x9F99}, .mostAt = {0x9F98}},
};

// Names the record in test output, in place of its bytes.
void PrintTo(const RangeFigures& figures, std::ostream* out) { *out << figures.name; }

class StatedFigures : public testing::TestWithParam<RangeFigures> {};

TEST_P(StatedFigures, Hold) {
    const RangeFigures& stated = GetParam();
    std::vector<TableRow> rows;
    std::size_t spanned = 0;
    for (Span span : stated.spans) {
        std::vector<TableRow> part = readings_test::RowsIn(span.first, span.last);
        rows.insert(rows.end(), part.begin(), part.end());
        spanned += span.last - span.first + 1;
    }
    ASSERT_EQ(rows.size(), spanned);

    auto expect = [](const char* what, std::size_t measured, int figure) {
        if (figure != kUnstated) {
            EXPECT_EQ(measured, static_cast<std::size_t>(figure)) << what;
        }
    };
    auto count = [&](const char* what, int figure, RowPredicate holds) {
        if (figure != kUnstated) expect(what, CountRows(rows, holds), figure);
    };
    auto list = [&](const char* what, const std::vector<char32_t>& codePoints, RowPredicate holds) {
        if (!codePoints.empty()) {
            EXPECT_EQ(readings_test::CodePointsWhere(rows, holds), codePoints) << what;
        }
    };

    for (int tone = 1; tone <= 4; ++tone) {
        std::size_t inTone = CountRows(rows, [tone](const TableRow& r) { return r.tone == tone; });
        expect(("rows in tone " + std::to_string(tone)).c_str(), inTone, stated.tones[tone - 1]);
    }
    count("rows in the neutral tone", stated.neutral, Neutral);
    count("placeholders", stated.placeholders, readings_test::IsPlaceholder);
    count("standard zhuyin", stated.standard, [](const TableRow& r) { return r.zhuyin == r.standardZhuyin; });
    count("listed zhuyin", stated.listed, Listed);
    count("listed: another tone", stated.otherTone, OtherTone);
    count("listed: another syllable", stated.otherSyllable, RendersOtherSyllable);
    count("listed: another syllable, same tone", stated.otherSyllableSameTone, OtherSyllableSameTone);
    count("listed: another syllable and tone", stated.otherSyllableOtherTone, OtherSyllableOtherTone);
    count("zhuyin of two syllables", stated.twoSyllables, readings_test::IsTwoSyllableZhuyin);
    count("pinyin beginning with a tone-marked letter", stated.markedFirst, readings_test::BeginsWithMarkedLetter);
    count("pinyin with ü", stated.umlaut, Umlaut);

    int fewest = 99, most = 0;
    std::set<std::string> syllables, keys, pinyins, zhuyins;
    std::map<std::vector<std::string>, int> identical;
    for (const TableRow& r : rows) {
        fewest = std::min(fewest, r.strokeCount);
        most = std::max(most, r.strokeCount);
        syllables.insert(r.placeholder ? "none" : r.syllable);
        keys.insert(r.sortKey);
        pinyins.insert(r.pinyin);
        zhuyins.insert(r.zhuyin);
        ++identical[{r.pinyin, r.capitalized, r.upper, r.zhuyin, r.strokes, r.sortKey}];
    }
    std::size_t groups = 0, grouped = 0;
    for (const auto& [texts, n] : identical) {
        if (n > 1) {
            ++groups;
            grouped += n;
        }
    }
    expect("fewest strokes", fewest, stated.fewestStrokes);
    expect("most strokes", most, stated.mostStrokes);
    expect("distinct toneless syllables", syllables.size(), stated.syllables);
    expect("distinct sort keys", keys.size(), stated.sortKeys);
    expect("distinct pinyin texts", pinyins.size(), stated.pinyins);
    expect("distinct zhuyin texts", zhuyins.size(), stated.zhuyins);
    expect("groups of identical rows", groups, stated.identicalGroups);
    expect("rows in groups of identical rows", grouped, stated.identicalRows);

    list("placeholders", stated.placeholdersAt, readings_test::IsPlaceholder);
    list("rows in the neutral tone", stated.neutralAt, Neutral);
    list("rows with ü", stated.umlautAt, Umlaut);
    list("rows with a listed zhuyin", stated.listedAt, Listed);
    // The stroke counts are checked above when the list is stated with them.
    if (!stated.fewestAt.empty()) {
        std::vector<char32_t> at;
        for (const TableRow& r : rows) if (r.strokeCount == fewest) at.push_back(r.codePoint);
        EXPECT_EQ(at, stated.fewestAt) << "rows with the fewest strokes";
    }
    if (!stated.mostAt.empty()) {
        std::vector<char32_t> at;
        for (const TableRow& r : rows) if (r.strokeCount == most) at.push_back(r.codePoint);
        EXPECT_EQ(at, stated.mostAt) << "rows with the most strokes";
    }
}

INSTANTIATE_TEST_SUITE_P(DataFiles, StatedFigures, testing::ValuesIn(kFigures),
                         [](const testing::TestParamInfo<RangeFigures>& info) { return std::string(info.param.name); });

// U+5462, given whole, stands apart from the listed zhuyins of its range.
bool ListedBut5462(const TableRow& r) { return r.listedZhuyin() && r.codePoint != 0x5462; }
bool HasStandard(const TableRow& r) { return !r.standardZhuyin.empty(); }
// Another reading: another syllable, not two of them.
bool OtherReading(const TableRow& r) { return RendersOtherSyllable(r) && !readings_test::IsTwoSyllableZhuyin(r); }

// Figures stated for one range only, each counting the rows a predicate holds for.
struct RangeFact {
    Span span;
    const char* what;
    RowPredicate holds;
    std::size_t rows;
};

const RangeFact kRangeFacts[] = {
    {{0x52B0, 0x575F}, "listed zhuyins", ListedBut5462, 112},
    {{0x52B0, 0x575F}, "listed zhuyins of another tone",
     [](const TableRow& r) { return ListedBut5462(r) && HasStandard(r) && !RendersOtherSyllable(r); }, 45},
    {{0x52B0, 0x575F}, "listed zhuyins of another syllable",
     [](const TableRow& r) { return ListedBut5462(r) && HasStandard(r) && RendersOtherSyllable(r); }, 66},
    {{0x52B0, 0x575F}, "listed zhuyins of another syllable and another tone",
     [](const TableRow& r) { return ListedBut5462(r) && HasStandard(r) && OtherSyllableOtherTone(r); }, 34},
    {{0x52B0, 0x575F}, "listed zhuyins without a standard rendering",
     [](const TableRow& r) { return ListedBut5462(r) && !HasStandard(r); }, 1},
    {{0x5760, 0x5C0F}, "listed zhuyin with the neutral dot for a toned pinyin",
     [](const TableRow& r) { return r.listedZhuyin() && r.tone != 5 && ZhuyinTone(r.zhuyin) == 5; }, 18},
    {{0x60C0, 0x656F}, "listed zhuyin of another tone, with the neutral dot",
     [](const TableRow& r) { return OtherTone(r) && ZhuyinTone(r.zhuyin) == 5; }, 6},
    {{0x6570, 0x6A1F}, "zhuyin with the neutral dot", [](const TableRow& r) { return r.zhuyin.find("·") != std::string::npos; }, 20},
    {{0x6570, 0x6A1F}, "zhuyin with the dot once, first, no mark after, beside a toned pinyin",
     [](const TableRow& r) {
         const std::string dot = "·";
         return r.zhuyin.rfind(dot, 0) == 0 && r.zhuyin.find(dot, dot.size()) == std::string::npos &&
                ZhuyinTone(r.zhuyin.substr(dot.size())) == 1 && r.tone >= 1 && r.tone <= 4;
     },
     20},
    {{0x6570, 0x6A1F}, "rows with 22 strokes", [](const TableRow& r) { return r.strokeCount == 22; }, 0},
    {{0x6A20, 0x6ECF}, "listed: same syllable, neutral dot on a toned pinyin",
     [](const TableRow& r) { return OtherTone(r) && ZhuyinTone(r.zhuyin) == 5; }, 13},
    {{0x6A20, 0x6ECF}, "listed: other syllable with the neutral dot",
     [](const TableRow& r) { return OtherSyllableOtherTone(r) && ZhuyinTone(r.zhuyin) == 5; }, 1},
    {{0x7060, 0x706A}, "rows with 23 to 32 strokes",
     [](const TableRow& r) { return r.strokeCount >= 23 && r.strokeCount <= 32; }, 11},
    {{0x7830, 0x7CDF}, "rows with ü after l or n",
     [](const TableRow& r) { return r.hasUmlaut && (r.syllable[0] == 'l' || r.syllable[0] == 'n'); }, 7},
    {{0x7830, 0x7CDF}, "listed zhuyin of another reading, same tone",
     [](const TableRow& r) { return OtherReading(r) && ZhuyinTone(r.zhuyin) == r.tone; }, 2},
    {{0x7830, 0x7CDF}, "listed zhuyin of another reading and tone",
     [](const TableRow& r) { return OtherReading(r) && ZhuyinTone(r.zhuyin) != r.tone; }, 13},
    {{0x7830, 0x7CDF}, "two-syllable zhuyins that begin with the pinyin's own syllable",
     [](const TableRow& r) {
         return readings_test::IsTwoSyllableZhuyin(r) && r.zhuyin.size() > r.standardZhuyin.size() &&
                r.zhuyin.rfind(r.standardZhuyin, 0) == 0;
     },
     7},
    {{0x8190, 0x863F}, "rows of the syllable lü", [](const TableRow& r) { return r.syllable == "lü"; }, 5},
};

TEST(DataRanges, FactsOfOneRange) {
    for (const RangeFact& fact : kRangeFacts) {
        EXPECT_EQ(CountRows(readings_test::RowsIn(fact.span.first, fact.span.last), fact.holds), fact.rows)
            << fact.what << ", U+" << std::hex << std::uppercase << static_cast<unsigned>(fact.span.first);
    }
}

// Keys order rows by syllable, tone and strokes, whatever the code points.
TEST(DataRanges, KeysOrderRows) {
    struct Pair {
        char32_t first, second;
        bool sameKey;  // else the first sorts before the second
        const char* why;
    };
    const Pair pairs[] = {
        {0x5FC4, 0x5FC3, false, "忄 (3 strokes) before 心 (4)"},
        {0x8D71, 0x8D70, false, "U+8D71 (6 strokes) before U+8D70 (7)"},
        {0x7914, 0x7915, true, "equal rows share a key"},
        {0x7947, 0x7949, true, "the key follows the pinyin, not the zhuyin"},
    };
    for (const Pair& pair : pairs) {
        const std::string& first = RowAt(pair.first).sortKey;
        const std::string& second = RowAt(pair.second).sortKey;
        if (pair.sameKey) {
            EXPECT_EQ(first, second) << pair.why;
        } else {
            EXPECT_LT(first, second) << pair.why;
        }
    }
}

// Rows that show each range's rules and exceptions, all six texts each.
struct SampleRow {
    char32_t codePoint;
    std::array<const char*, kTextsPerRow> texts;  // in table order
};

const SampleRow kSampleRows[] = {
    // U+4E00..U+52AF
    //   first and last row of the range
    {0x4E00, {"yī", "Yī", "YĪ", "ㄧ", "1", "YI1,01;"}},
    {0x52AF, {"zhǔ", "Zhǔ", "ZHǓ", "ㄓㄨˇ", "7", "ZHU3,07;"}},
    //   ideographs without a reading
    {0x4E6C, {"none", "None", "NONE", ".ㄋㄨㄥ", "5", "NONE5,05;"}},
    {0x4E6E, {"none", "None", "NONE", ".ㄋㄨㄥ", "6", "NONE5,06;"}},
    {0x4E72, {"none", "None", "NONE", ".ㄋㄨㄥ", "7", "NONE5,07;"}},
    //   zhuyin of two syllables over a one-syllable pinyin
    {0x5159, {"shí", "Shí", "SHÍ", "ㄕˊㄎㄜˋ", "9", "SHI2,09;"}},
    {0x515D, {"fēn", "Fēn", "FĒN", "ㄈㄣㄎㄜˋ", "11", "FEN1,11;"}},
    {0x5161, {"bǎi", "Bǎi", "BǍI", "ㄅㄞˇㄎㄜˋ", "13", "BAI3,13;"}},
    //   neutral tone: dot before the syllable, key digit 5; one row without the dot
    {0x4E48, {"me", "Me", "ME", "·ㄇㄜ", "3", "ME5,03;"}},
    {0x4E86, {"le", "Le", "LE", "·ㄌㄜ", "2", "LE5,02;"}},
    {0x516F, {"han", "Han", "HAN", "·ㄏㄢ", "4", "HAN5,04;"}},
    {0x4EAA, {"ye", "Ye", "YE", "ㄧㄝ", "7", "YE5,07;"}},
    //   the key follows the pinyin while the zhuyin has another tone or reading
    {0x510F, {"càn", "Càn", "CÀN", "·ㄘㄢ", "15", "CAN4,15;"}},
    {0x4E27, {"sāng", "Sāng", "SĀNG", "ㄙㄤˋ", "8", "SANG1,08;"}},
    {0x4FE7, {"zhì", "Zhì", "ZHÌ", "·ㄓ", "9", "ZHI4,09;"}},
    {0x4FB8, {"shù", "Shù", "SHÙ", "ㄉㄡ", "9", "SHU4,09;"}},
    {0x4F74, {"èr", "Èr", "ÈR", "ㄋㄞˋ", "8", "ER4,08;"}},
    //   ü after l; u after j and x rendered ㄩ but kept as U in the key
    {0x4FA3, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "8", "LV3,08;"}},
    {0x4F90, {"xù", "Xù", "XÙ", "ㄒㄩˋ", "8", "XU4,08;"}},
    {0x4FB0, {"jiǒng", "Jiǒng", "JIǑNG", "ㄐㄩㄥˇ", "9", "JIONG3,09;"}},
    //   a pinyin that begins with a marked vowel; er
    {0x4F0C, {"ài", "Ài", "ÀI", "ㄞˋ", "6", "AI4,06;"}},
    {0x513F, {"ér", "Ér", "ÉR", "ㄦˊ", "2", "ER2,02;"}},
    {0x50BC, {"hàn", "Hàn", "HÀN", "ㄏㄢˋ", "13", "HAN4,13;"}},
    // U+52B0..U+575F
    //   first and last row; fewest and most strokes
    {0x52B0, {"miǎo", "Miǎo", "MIǍO", "ㄇㄧㄠˇ", "7", "MIAO3,07;"}},
    {0x575F, {"fén", "Fén", "FÉN", "ㄈㄣˊ", "7", "FEN2,07;"}},
    {0x5315, {"bǐ", "Bǐ", "BǏ", "ㄅㄧˇ", "2", "BI3,02;"}},
    {0x53B5, {"yuán", "Yuán", "YUÁN", "ㄩㄢˊ", "30", "YUAN2,30;"}},
    //   placeholder
    {0x5301, {"none", "None", "NONE", ".ㄋㄨㄥ", "4", "NONE5,04;"}},
    //   neutral tone, with and without the dot
    {0x5417, {"ma", "Ma", "MA", "·ㄇㄚ", "6", "MA5,06;"}},
    {0x554A, {"a", "A", "A", "ㄚ", "10", "A5,10;"}},
    {0x5307, {"yì", "Yì", "YÌ", "·ㄧ", "5", "YI4,05;"}},
    //   the key of another syllable and tone
    {0x5462, {"ne", "Ne", "NE", "ㄋㄜ", "8", "NI2,08;"}},
    //   syllabic nasals
    {0x55EF, {"ň", "Ň", "Ň", "ㄫˊ", "13", "N3,13;"}},
    {0x5463, {"m", "M", "M", "ㄇˊ", "8", "M5,08;"}},
    //   yo, rendered ㄧㄛ; one-letter o
    {0x54DF, {"yō", "Yō", "YŌ", "ㄧㄛ", "9", "YO1,09;"}},
    {0x5537, {"yō", "Yō", "YŌ", "ㄧㄛ", "11", "YO1,11;"}},
    {0x55B2, {"yō", "Yō", "YŌ", "ㄧㄛ", "12", "YO1,12;"}},
    {0x5662, {"ō", "Ō", "Ō", "ㄛ", "15", "O1,15;"}},
    //   zhuyin of two syllables, the first in tone 1 without a sign
    {0x540B, {"dòu", "Dòu", "DÒU", "ㄧㄥㄘㄨㄣˋ", "6", "DOU4,06;"}},
    {0x544E, {"chǐ", "Chǐ", "CHǏ", "ㄧㄥㄔˇ", "7", "CHI3,07;"}},
    {0x55E7, {"jiā", "Jiā", "JIĀ", "ㄐㄧㄚㄌㄨㄣˊ", "13", "JIA1,13;"}},
    {0x565A, {"xún", "Xún", "XÚN", "ㄧㄥㄒㄩㄣˊ", "15", "XUN2,15;"}},
    //   zhuyin of another reading
    {0x5361, {"qiǎ", "Qiǎ", "QIǍ", "ㄎㄚˇ", "5", "QIA3,05;"}},
    //   ü, and a pinyin that begins with a marked vowel
    {0x5719, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "14", "LVE4,14;"}},
    {0x53C6, {"ài", "Ài", "ÀI", "ㄞˋ", "14", "AI4,14;"}},
    // U+5760..U+5C0F
    //   first and last row of the range
    {0x5760, {"zhuì", "Zhuì", "ZHUÌ", "ㄓㄨㄟˋ", "7", "ZHUI4,07;"}},
    {0x5C0F, {"xiǎo", "Xiǎo", "XIǍO", "ㄒㄧㄠˇ", "3", "XIAO3,03;"}},
    //   the neutral-tone row
    {0x58ED, {"san", "San", "SAN", "·ㄙㄢ", "5", "SAN5,05;"}},
    //   ü with and without its mark: V in the key
    {0x578F, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "9", "LV4,09;"}},
    {0x5973, {"nǚ", "Nǚ", "NǙ", "ㄋㄩˇ", "3", "NV3,03;"}},
    {0x5A69, {"nüè", "Nüè", "NÜÈ", "ㄢˋ", "11", "NVE4,11;"}},
    {0x5BFD, {"lüè", "Lüè", "LÜÈ", "ㄌㄨㄛ", "7", "LVE4,07;"}},
    //   u after j, q, x is ㄩ in the zhuyin, U in the key
    {0x59C1, {"xǔ", "Xǔ", "XǓ", "ㄒㄩˇ", "8", "XU3,08;"}},
    {0x57DB, {"jiōng", "Jiōng", "JIŌNG", "ㄐㄩㄥ", "10", "JIONG1,10;"}},
    //   tone-marked first letters, one-letter pinyin
    {0x57EF, {"ǎn", "Ǎn", "ǍN", "ㄢˇ", "11", "AN3,11;"}},
    {0x5878, {"ōu", "Ōu", "ŌU", "ㄡ", "14", "OU1,14;"}},
    {0x59B8, {"ē", "Ē", "Ē", "ㄜ", "8", "E1,08;"}},
    //   smallest and largest stroke counts
    {0x58EB, {"shì", "Shì", "SHÌ", "ㄕˋ", "3", "SHI4,03;"}},
    {0x58EA, {"wān", "Wān", "WĀN", "ㄨㄢ", "25", "WAN1,25;"}},
    //   listed zhuyin: the key still follows the pinyin
    {0x578A, {"mín", "Mín", "MÍN", "·ㄇㄧㄣ", "8", "MIN2,08;"}},
    {0x5C05, {"kēi", "Kēi", "KĒI", "ㄎㄜˋ", "10", "KEI1,10;"}},
    // U+5C10..U+60BF
    //   first and last row of the range
    {0x5C10, {"jié", "Jié", "JIÉ", "ㄐㄧㄝˊ", "4", "JIE2,04;"}},
    {0x60BF, {"tiǎn", "Tiǎn", "TIǍN", "ㄊㄧㄢˇ", "11", "TIAN3,11;"}},
    //   placeholders
    {0x5C83, {"none", "None", "NONE", ".ㄋㄨㄥ", "6", "NONE5,06;"}},
    {0x5DEA, {"none", "None", "NONE", ".ㄋㄨㄥ", "5", "NONE5,05;"}},
    //   the pinyin without a tone mark
    {0x5F2C, {"yi", "Yi", "YI", "·ㄧ", "10", "YI5,10;"}},
    //   listed zhuyin: the key still follows the pinyin
    {0x5CBC, {"píng", "Píng", "PÍNG", "·ㄆㄧㄥ", "8", "PING2,08;"}},
    {0x5D00, {"lǎng", "Lǎng", "LǍNG", "ㄌㄤˋ", "10", "LANG3,10;"}},
    {0x5DEE, {"chà", "Chà", "CHÀ", "ㄔㄚ", "9", "CHA4,09;"}},
    {0x5CC7, {"kè", "Kè", "KÈ", "ㄅㄚ", "9", "KE4,09;"}},
    {0x5E53, {"shān", "Shān", "SHĀN", "ㄑㄧㄠ", "14", "SHAN1,14;"}},
    //   equal keys, different zhuyin
    {0x5F50, {"jì", "Jì", "JÌ", "ㄒㄩㄝˇ", "3", "JI4,03;"}},
    {0x5F51, {"jì", "Jì", "JÌ", "ㄐㄧˋ", "3", "JI4,03;"}},
    //   ü: kept in the pinyin forms, V in the key
    {0x5C61, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "12", "LV3,12;"}},
    {0x5D42, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "12", "LV4,12;"}},
    {0x6067, {"nǜ", "Nǜ", "NǛ", "ㄋㄩˋ", "10", "NV4,10;"}},
    //   one-letter pinyin and a tone-marked first letter
    {0x5CE8, {"é", "É", "É", "ㄜˊ", "10", "E2,10;"}},
    {0x5CE9, {"é", "É", "É", "ㄜˊ", "10", "E2,10;"}},
    {0x6004, {"òu", "Òu", "ÒU", "ㄡˋ", "7", "OU4,07;"}},
    //   fewest and most strokes
    {0x5DDC, {"kuài", "Kuài", "KUÀI", "ㄎㄨㄞˋ", "2", "KUAI4,02;"}},
    {0x5EF4, {"yǐn", "Yǐn", "YǏN", "ㄧㄣˇ", "2", "YIN3,02;"}},
    {0x5EF3, {"tīng", "Tīng", "TĪNG", "ㄊㄧㄥ", "25", "TING1,25;"}},
    {0x5F60, {"huò", "Huò", "HUÒ", "ㄏㄨㄛˋ", "25", "HUO4,25;"}},
    //   keys ordered by stroke count against code-point order
    {0x5FC3, {"xīn", "Xīn", "XĪN", "ㄒㄧㄣ", "4", "XIN1,04;"}},
    {0x5FC4, {"xīn", "Xīn", "XĪN", "ㄒㄧㄣ", "3", "XIN1,03;"}},
    // U+60C0..U+656F
    //   Ends of the range.
    {0x60C0, {"lǔn", "Lǔn", "LǓN", "ㄌㄨㄣˇ", "11", "LUN3,11;"}},
    {0x656F, {"mǐn", "Mǐn", "MǏN", "ㄇㄧㄣˇ", "13", "MIN3,13;"}},
    //   Stroke counts: no leading zero in the count, two digits in the key.
    {0x652E, {"nǎng", "Nǎng", "NǍNG", "ㄋㄤˇ", "25", "NANG3,25;"}},
    {0x652F, {"zhī", "Zhī", "ZHĪ", "ㄓ", "4", "ZHI1,04;"}},
    {0x6207, {"gàng", "Gàng", "GÀNG", "ㄍㄤˋ", "28", "GANG4,28;"}},
    {0x624C, {"shǒu", "Shǒu", "SHǑU", "ㄕㄡˇ", "3", "SHOU3,03;"}},
    {0x624D, {"cái", "Cái", "CÁI", "ㄘㄞˊ", "3", "CAI2,03;"}},
    //   ü stays lower case in the capitalised entry and is V in the key.
    {0x63A0, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "11", "LVE4,11;"}},
    {0x616E, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "15", "LV4,15;"}},
    //   A pinyin that starts with its marked vowel.
    {0x64DC, {"è", "È", "È", "ㄜˋ", "16", "E4,16;"}},
    {0x6556, {"áo", "Áo", "ÁO", "ㄠˊ", "10", "AO2,10;"}},
    //   Stored zhuyin: neutral dot, another syllable, another tone.
    {0x6125, {"yīng", "Yīng", "YĪNG", "·ㄧㄥ", "11", "YING1,11;"}},
    {0x6515, {"xiān", "Xiān", "XIĀN", "ㄐㄧㄢ", "20", "XIAN1,20;"}},
    {0x64DE, {"sòu", "Sòu", "SÒU", "ㄙㄡˇ", "16", "SOU4,16;"}},
    //   One pinyin, two zhuyin.
    {0x6252, {"bā", "Bā", "BĀ", "ㄅㄚ", "5", "BA1,05;"}},
    {0x6277, {"bā", "Bā", "BĀ", "ㄠˋ", "7", "BA1,07;"}},
    //   Two code points with the same six texts.
    {0x6534, {"pū", "Pū", "PŪ", "ㄆㄨ", "4", "PU1,04;"}},
    {0x6535, {"pū", "Pū", "PŪ", "ㄆㄨ", "4", "PU1,04;"}},
    //   Initial alone; a rare syllable.
    {0x6521, {"chī", "Chī", "CHĪ", "ㄔ", "21", "CHI1,21;"}},
    {0x6265, {"dèn", "Dèn", "DÈN", "ㄉㄣˋ", "6", "DEN4,06;"}},
    // U+6570..U+6A1F
    //   Ends of the range.
    {0x6570, {"shù", "Shù", "SHÙ", "ㄕㄨˋ", "13", "SHU4,13;"}},
    {0x6A1F, {"zhāng", "Zhāng", "ZHĀNG", "ㄓㄤ", "15", "ZHANG1,15;"}},
    //   Placeholders: full stop, not the neutral dot.
    {0x6730, {"none", "None", "NONE", ".ㄋㄨㄥ", "5", "NONE5,05;"}},
    {0x685B, {"none", "None", "NONE", ".ㄋㄨㄥ", "10", "NONE5,10;"}},
    //   Stored zhuyin; the key keeps the pinyin's tone and syllable.
    {0x69DD, {"dǎo", "Dǎo", "DǍO", "·ㄉㄠ", "14", "DAO3,14;"}},
    {0x6597, {"dǒu", "Dǒu", "DǑU", "ㄉㄡˋ", "4", "DOU3,04;"}},
    {0x6581, {"yì", "Yì", "YÌ", "ㄉㄨˋ", "17", "YI4,17;"}},
    //   ü.
    {0x65C5, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "10", "LV3,10;"}},
    {0x6712, {"nǜ", "Nǜ", "NǛ", "ㄋㄩˋ", "10", "NV4,10;"}},
    {0x68A0, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "10", "LV3,10;"}},
    {0x6988, {"lǘ", "Lǘ", "LǗ", "ㄌㄩˊ", "13", "LV2,13;"}},
    //   Stroke-count ends.
    {0x6587, {"wén", "Wén", "WÉN", "ㄨㄣˊ", "4", "WEN2,04;"}},
    {0x65B8, {"zhú", "Zhú", "ZHÚ", "ㄓㄨˊ", "25", "ZHU2,25;"}},
    {0x66EF, {"zhú", "Zhú", "ZHÚ", "ㄓㄨˊ", "25", "ZHU2,25;"}},
    //   A pinyin that starts with its marked vowel.
    {0x6571, {"ái", "Ái", "ÁI", "ㄞˊ", "14", "AI2,14;"}},
    //   Two code points with the same six texts.
    {0x69C0, {"gǎo", "Gǎo", "GǍO", "ㄍㄠˇ", "14", "GAO3,14;"}},
    {0x69C1, {"gǎo", "Gǎo", "GǍO", "ㄍㄠˇ", "14", "GAO3,14;"}},
    // U+6A20..U+6ECF
    //   first and last row of the range
    {0x6A20, {"mán", "Mán", "MÁN", "ㄇㄢˊ", "15", "MAN2,15;"}},
    {0x6ECF, {"fǔ", "Fǔ", "FǓ", "ㄈㄨˇ", "13", "FU3,13;"}},
    //   the neutral tone
    {0x6C62, {"tu", "Tu", "TU", "·ㄊㄨ", "6", "TU5,06;"}},
    //   stroke-count extremes; one digit in entry 4, two in the key
    {0x6C35, {"shuǐ", "Shuǐ", "SHUǏ", "ㄕㄨㄟˇ", "3", "SHUI3,03;"}},
    {0x6C34, {"shuǐ", "Shuǐ", "SHUǏ", "ㄕㄨㄟˇ", "4", "SHUI3,04;"}},
    {0x6B1E, {"líng", "Líng", "LÍNG", "ㄌㄧㄥˊ", "28", "LING2,28;"}},
    {0x6B1F, {"guàn", "Guàn", "GUÀN", "ㄍㄨㄢˋ", "28", "GUAN4,28;"}},
    //   ü kept in the pinyin entries, V in the key
    {0x6C2F, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "12", "LV4,12;"}},
    {0x6C91, {"nǜ", "Nǜ", "NǛ", "ㄋㄩˋ", "7", "NV4,07;"}},
    {0x6ADA, {"lǘ", "Lǘ", "LǗ", "ㄌㄩˊ", "18", "LV2,18;"}},
    //   pinyin beginning with a tone-marked vowel
    {0x6B50, {"ōu", "Ōu", "ŌU", "ㄡ", "15", "OU1,15;"}},
    {0x6AEE, {"è", "È", "È", "ㄜˋ", "20", "E4,20;"}},
    //   listed zhuyin: the other five entries still follow the pinyin
    {0x6A22, {"niǎo", "Niǎo", "NIǍO", "ㄇㄨˋ", "15", "NIAO3,15;"}},
    {0x6C07, {"lǔ", "Lǔ", "LǓ", "·ㄌㄨ", "16", "LU3,16;"}},
    {0x6A2D, {"jī", "Jī", "JĪ", "·ㄐㄧ", "15", "JI1,15;"}},
    {0x6AA5, {"yǐ", "Yǐ", "YǏ", "ㄧ", "17", "YI3,17;"}},
    {0x6B38, {"èi", "Èi", "ÈI", "ㄞ", "11", "EI4,11;"}},
    {0x6B3B, {"xū", "Xū", "XŪ", "ㄔㄨㄚ", "12", "XU1,12;"}},
    {0x6EB1, {"zhēn", "Zhēn", "ZHĒN", "ㄑㄧㄣˊ", "13", "ZHEN1,13;"}},
    //   zi written with the initial alone
    {0x6E7D, {"zī", "Zī", "ZĪ", "ㄗ", "12", "ZI1,12;"}},
    //   identical rows at different code points
    {0x6C59, {"wū", "Wū", "WŪ", "ㄨ", "6", "WU1,06;"}},
    {0x6C5A, {"wū", "Wū", "WŪ", "ㄨ", "6", "WU1,06;"}},
    {0x6C61, {"wū", "Wū", "WŪ", "ㄨ", "6", "WU1,06;"}},
    //   same pinyin, strokes and key, different stored zhuyin
    {0x6CB1, {"tuó", "Tuó", "TUÓ", "ㄊㄨㄛˊ", "8", "TUO2,08;"}},
    {0x6CB2, {"tuó", "Tuó", "TUÓ", "ㄉㄨㄛˋ", "8", "TUO2,08;"}},
    // U+6ED0..U+737F
    //   first and last row of each block
    {0x6ED0, {"jié", "Jié", "JIÉ", "ㄐㄧㄝˊ", "13", "JIE2,13;"}},
    {0x6F33, {"zhāng", "Zhāng", "ZHĀNG", "ㄓㄤ", "14", "ZHANG1,14;"}},
    {0x6F34, {"chóng", "Chóng", "CHÓNG", "ㄔㄨㄥˊ", "14", "CHONG2,14;"}},
    {0x6F97, {"jiàn", "Jiàn", "JIÀN", "ㄐㄧㄢˋ", "15", "JIAN4,15;"}},
    {0x6F98, {"shān", "Shān", "SHĀN", "ㄕㄢ", "15", "SHAN1,15;"}},
    {0x6FFB, {"wěi", "Wěi", "WĚI", "ㄨㄟˇ", "17", "WEI3,17;"}},
    {0x6FFC, {"luò", "Luò", "LUÒ", "ㄌㄨㄛˋ", "18", "LUO4,18;"}},
    {0x705F, {"zhú", "Zhú", "ZHÚ", "ㄓㄨˊ", "24", "ZHU2,24;"}},
    {0x7060, {"lǎn", "Lǎn", "LǍN", "ㄌㄢˇ", "24", "LAN3,24;"}},
    {0x70C3, {"tīng", "Tīng", "TĪNG", "ㄊㄧㄥ", "9", "TING1,09;"}},
    {0x70C4, {"jiǎo", "Jiǎo", "JIǍO", "ㄐㄧㄠˇ", "10", "JIAO3,10;"}},
    {0x7127, {"zǒng", "Zǒng", "ZǑNG", "ㄘㄨㄥ", "12", "ZONG3,12;"}},
    {0x7128, {"fèng", "Fèng", "FÈNG", "ㄈㄥˋ", "12", "FENG4,12;"}},
    {0x718B, {"xióng", "Xióng", "XIÓNG", "ㄒㄩㄥˊ", "14", "XIONG2,14;"}},
    {0x718C, {"shǎn", "Shǎn", "SHǍN", "ㄕㄢˇ", "14", "SHAN3,14;"}},
    {0x71EF, {"líng", "Líng", "LÍNG", "ㄌㄧㄥˊ", "17", "LING2,17;"}},
    {0x71F0, {"wēi", "Wēi", "WĒI", "ㄨㄟ", "17", "WEI1,17;"}},
    {0x7253, {"bǎng", "Bǎng", "BǍNG", "ㄅㄤˇ", "14", "BANG3,14;"}},
    {0x7254, {"bó", "Bó", "BÓ", "ㄅㄛˊ", "14", "BO2,14;"}},
    {0x72B7, {"guǎng", "Guǎng", "GUǍNG", "ㄍㄨㄤˇ", "6", "GUANG3,06;"}},
    {0x72B8, {"mǎ", "Mǎ", "MǍ", "ㄇㄚˇ", "6", "MA3,06;"}},
    {0x731B, {"měng", "Měng", "MĚNG", "ㄇㄥˇ", "11", "MENG3,11;"}},
    {0x731C, {"cāi", "Cāi", "CĀI", "ㄘㄞ", "11", "CAI1,11;"}},
    {0x737F, {"náo", "Náo", "NÁO", "ㄋㄠˊ", "22", "NAO2,22;"}},
    //   listed zhuyin; the other five entries still follow the pinyin
    {0x6F1A, {"òu", "Òu", "ÒU", "ㄡ", "14", "OU4,14;"}},
    {0x6F30, {"bēn", "Bēn", "BĒN", "ㄆㄥ", "14", "BEN1,14;"}},
    {0x6F49, {"kūn", "Kūn", "KŪN", "·ㄎㄨㄣ", "14", "KUN1,14;"}},
    {0x6F60, {"xùn", "Xùn", "XÙN", "ㄙㄨㄣˋ", "15", "XUN4,15;"}},
    {0x6F9A, {"ào", "Ào", "ÀO", "·ㄠ", "14", "AO4,14;"}},
    {0x6FF8, {"cāng", "Cāng", "CĀNG", "·ㄘㄤ", "16", "CANG1,16;"}},
    {0x6FAE, {"kuài", "Kuài", "KUÀI", "ㄏㄨㄟˋ", "16", "KUAI4,16;"}},
    {0x702D, {"shū", "Shū", "SHŪ", "·ㄕㄨ", "19", "SHU1,19;"}},
    {0x7098, {"xìn", "Xìn", "XÌN", "ㄒㄧㄣ", "8", "XIN4,08;"}},
    {0x70B0, {"páo", "Páo", "PÁO", "ㄈㄡˇ", "9", "PAO2,09;"}},
    {0x70E5, {"jù", "Jù", "JÙ", "·ㄔㄣ", "10", "JU4,10;"}},
    {0x7156, {"nuǎn", "Nuǎn", "NUǍN", "ㄒㄩㄢ", "13", "NUAN3,13;"}},
    {0x7176, {"shì", "Shì", "SHÌ", "·ㄕ", "13", "SHI4,13;"}},
    {0x71AC, {"āo", "Āo", "ĀO", "ㄠˊ", "14", "AO1,14;"}},
    {0x71A8, {"yù", "Yù", "YÙ", "ㄩㄣˋ", "15", "YU4,15;"}},
    {0x71FE, {"dào", "Dào", "DÀO", "ㄊㄠ", "18", "DAO4,18;"}},
    {0x72AE, {"quǎn", "Quǎn", "QUǍN", "ㄅㄚˊ", "5", "QUAN3,05;"}},
    {0x72F5, {"máng", "Máng", "MÁNG", "ㄉㄡˋ", "10", "MANG2,10;"}},
    {0x72DF, {"huán", "Huán", "HUÁN", "ㄏㄨㄢ", "9", "HUAN2,09;"}},
    {0x7324, {"hú", "Hú", "HÚ", "ㄍㄨㄟˋ", "12", "HU2,12;"}},
    {0x7374, {"méng", "Méng", "MÉNG", "ㄇㄥˇ", "16", "MENG2,16;"}},
    //   same pinyin as a listed row, holding the standard zhuyin
    {0x6FB3, {"ào", "Ào", "ÀO", "ㄠˋ", "15", "AO4,15;"}},
    {0x70AE, {"páo", "Páo", "PÁO", "ㄆㄠˋ", "9", "PAO2,09;"}},
    {0x7157, {"nuǎn", "Nuǎn", "NUǍN", "ㄋㄨㄢˇ", "13", "NUAN3,13;"}},
    {0x7322, {"hú", "Hú", "HÚ", "ㄏㄨˊ", "12", "HU2,12;"}},
    //   the placeholder and the neutral tone
    {0x70EA, {"none", "None", "NONE", ".ㄋㄨㄥ", "10", "NONE5,10;"}},
    {0x7233, {"han", "Han", "HAN", "·ㄏㄢ", "14", "HAN5,14;"}},
    //   ü kept in the pinyin entries, V in the key; u after j, q, x read as ü in the zhuyin only
    {0x6EE4, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "13", "LV4,13;"}},
    {0x6FFE, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "18", "LV4,18;"}},
    {0x7112, {"lǚ", "Lǚ", "LǙ", "·ㄌㄨ", "10", "LV3,10;"}},
    {0x7208, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "19", "LV4,19;"}},
    {0x704D, {"jué", "Jué", "JUÉ", "ㄐㄩㄝˊ", "21", "JUE2,21;"}},
    {0x7276, {"quàn", "Quàn", "QUÀN", "ㄑㄩㄢˋ", "10", "QUAN4,10;"}},
    {0x72D8, {"xuè", "Xuè", "XUÈ", "ㄒㄩㄝˋ", "8", "XUE4,08;"}},
    //   pinyin beginning with a tone-marked vowel; the rare syllable me
    {0x7231, {"ài", "Ài", "ÀI", "ㄞˋ", "10", "AI4,10;"}},
    {0x7352, {"áo", "Áo", "ÁO", "ㄠˊ", "14", "AO2,14;"}},
    {0x6FF9, {"mè", "Mè", "MÈ", "ㄇㄜˋ", "17", "ME4,17;"}},
    //   stroke counts: extremes, two-digit padding in the key, equal pinyin with different counts
    {0x6F80, {"sè", "Sè", "SÈ", "ㄙㄜˋ", "17", "SE4,17;"}},
    {0x6F81, {"sè", "Sè", "SÈ", "ㄙㄜˋ", "15", "SE4,15;"}},
    {0x7069, {"yàn", "Yàn", "YÀN", "ㄧㄢˋ", "31", "YAN4,31;"}},
    {0x706A, {"yù", "Yù", "YÙ", "ㄩˋ", "32", "YU4,32;"}},
    {0x7229, {"yù", "Yù", "YÙ", "ㄩˋ", "33", "YU4,33;"}},
    {0x722A, {"zhǎo", "Zhǎo", "ZHǍO", "ㄓㄠˇ", "4", "ZHAO3,04;"}},
    {0x72AC, {"quǎn", "Quǎn", "QUǍN", "ㄑㄩㄢˇ", "4", "QUAN3,04;"}},
    {0x72AD, {"quǎn", "Quǎn", "QUǍN", "ㄑㄩㄢˇ", "3", "QUAN3,03;"}},
    //   identical rows at different code points
    {0x706B, {"huǒ", "Huǒ", "HUǑ", "ㄏㄨㄛˇ", "4", "HUO3,04;"}},
    {0x706C, {"huǒ", "Huǒ", "HUǑ", "ㄏㄨㄛˇ", "4", "HUO3,04;"}},
    {0x7097, {"guāng", "Guāng", "GUĀNG", "ㄍㄨㄤ", "8", "GUANG1,08;"}},
    {0x709A, {"guāng", "Guāng", "GUĀNG", "ㄍㄨㄤ", "8", "GUANG1,08;"}},
    {0x709B, {"guāng", "Guāng", "GUĀNG", "ㄍㄨㄤ", "8", "GUANG1,08;"}},
    // U+7380..U+782F
    //   first and last row of the range
    {0x7380, {"luó", "Luó", "LUÓ", "ㄌㄨㄛˊ", "22", "LUO2,22;"}},
    {0x782F, {"pīng", "Pīng", "PĪNG", "ㄆㄧㄥ", "10", "PING1,10;"}},
    //   one-digit stroke count padded in the key only
    {0x7384, {"xuán", "Xuán", "XUÁN", "ㄒㄩㄢˊ", "5", "XUAN2,05;"}},
    //   ü after l and n
    {0x7565, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "11", "LVE4,11;"}},
    {0x759F, {"nüè", "Nüè", "NÜÈ", "ㄋㄩㄝˋ", "8", "NVE4,08;"}},
    //   pinyin that begins with a tone-marked vowel
    {0x73E5, {"ěr", "Ěr", "ĚR", "ㄦˇ", "10", "ER3,10;"}},
    {0x73F4, {"é", "É", "É", "ㄜˊ", "11", "E2,11;"}},
    //   neutral tone
    {0x7684, {"de", "De", "DE", "·ㄉㄜ", "8", "DE5,08;"}},
    //   zhuyin of another tone: the key keeps the pinyin's tone
    {0x7411, {"suǒ", "Suǒ", "SUǑ", "·ㄙㄨㄛ", "11", "SUO3,11;"}},
    //   two-syllable zhuyin beside a pinyin without a mark
    {0x74F2, {"wa", "Wa", "WA", "ㄊㄨㄣˊㄨㄚˇ", "8", "WA5,08;"}},
    //   stroke-count ends of the range
    {0x738B, {"wáng", "Wáng", "WÁNG", "ㄨㄤˊ", "4", "WANG2,04;"}},
    {0x74E6, {"wǎ", "Wǎ", "WǍ", "ㄨㄚˇ", "4", "WA3,04;"}},
    {0x7675, {"luán", "Luán", "LUÁN", "ㄌㄨㄢˊ", "30", "LUAN2,30;"}},
    //   placeholders, two of them adjacent
    {0x74E7, {"none", "None", "NONE", ".ㄋㄨㄥ", "6", "NONE5,06;"}},
    {0x74F0, {"none", "None", "NONE", ".ㄋㄨㄥ", "8", "NONE5,08;"}},
    {0x74F1, {"none", "None", "NONE", ".ㄋㄨㄥ", "8", "NONE5,08;"}},
    // U+7830..U+7CDF
    //   first and last row of the range
    {0x7830, {"pēng", "Pēng", "PĒNG", "ㄆㄥ", "10", "PENG1,10;"}},
    {0x7CDF, {"zāo", "Zāo", "ZĀO", "ㄗㄠ", "17", "ZAO1,17;"}},
    //   pinyin without a tone mark
    {0x7B7D, {"o", "O", "O", "ㄨˊ", "13", "O5,13;"}},
    {0x7C42, {"shi", "Shi", "SHI", "·ㄕ", "19", "SHI5,19;"}},
    //   pinyin that begins with a tone-marked vowel
    {0x7839, {"ài", "Ài", "ÀI", "ㄞˋ", "10", "AI4,10;"}},
    //   ü after l and n
    {0x7A24, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "13", "LVE4,13;"}},
    {0x7C79, {"nǚ", "Nǚ", "NǙ", "ㄋㄩˇ", "9", "NV3,09;"}},
    //   two-syllable zhuyins
    {0x7ACF, {"qiān", "Qiān", "QIĀN", "ㄑㄧㄢㄕㄥ", "8", "QIAN1,08;"}},
    {0x7C8D, {"zhé", "Zhé", "ZHÉ", "ㄏㄠˊㄇㄧˇ", "10", "ZHE2,10;"}},
    {0x7AD5, {"fēn", "Fēn", "FĒN", "ㄈㄣㄕㄥ", "9", "FEN1,09;"}},
    //   the key follows the pinyin where the zhuyin differs
    {0x7947, {"zhǐ", "Zhǐ", "ZHǏ", "ㄑㄧˊ", "8", "ZHI3,08;"}},
    {0x7949, {"zhǐ", "Zhǐ", "ZHǏ", "ㄓˇ", "8", "ZHI3,08;"}},
    {0x7981, {"jīn", "Jīn", "JĪN", "ㄐㄧㄣˋ", "13", "JIN1,13;"}},
    //   stroke-count ends of the range
    {0x793B, {"shì", "Shì", "SHÌ", "ㄕˋ", "4", "SHI4,04;"}},
    {0x79B8, {"róu", "Róu", "RÓU", "ㄖㄡˊ", "4", "ROU2,04;"}},
    {0x7C72, {"yù", "Yù", "YÙ", "ㄩˋ", "32", "YU4,32;"}},
    //   two equal rows side by side
    {0x7914, {"pī", "Pī", "PĪ", "ㄆㄧ", "18", "PI1,18;"}},
    {0x7915, {"pī", "Pī", "PĪ", "ㄆㄧ", "18", "PI1,18;"}},
    // U+7CE0..U+818F
    //   first and last row of the range
    {0x7CE0, {"kāng", "Kāng", "KĀNG", "ㄎㄤ", "17", "KANG1,17;"}},
    {0x818F, {"gāo", "Gāo", "GĀO", "ㄍㄠ", "14", "GAO1,14;"}},
    //   the one neutral-tone pinyin: dot before the zhuyin, tone digit 5
    {0x7E68, {"da", "Da", "DA", "·ㄉㄚ", "18", "DA5,18;"}},
    //   the one ideograph without a reading
    {0x8126, {"none", "None", "NONE", ".ㄋㄨㄥ", "11", "NONE5,11;"}},
    //   one-digit stroke count: bare in entry 4, padded in the key
    {0x80C8, {"bá", "Bá", "BÁ", "ㄅㄚˊ", "9", "BA2,09;"}},
    //   stored zhuyin of another tone or reading; the key keeps the pinyin's tone
    {0x7CEC, {"shǔ", "Shǔ", "SHǓ", "·ㄕㄨ", "19", "SHU3,19;"}},
    {0x814C, {"ā", "Ā", "Ā", "ㄧㄢ", "12", "A1,12;"}},
    // U+8190..U+863F
    //   first and last row of the range
    {0x8190, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "16", "LV3,16;"}},
    {0x863F, {"luó", "Luó", "LUÓ", "ㄌㄨㄛˊ", "22", "LUO2,22;"}},
    //   the one neutral-tone pinyin
    {0x8514, {"bo", "Bo", "BO", "·ㄅㄛ", "14", "BO5,14;"}},
    //   marked ü: kept in the capitals, V in the key
    {0x819F, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "15", "LV4,15;"}},
    //   u after j is ü in the zhuyin, U in the key
    {0x8209, {"jǔ", "Jǔ", "JǓ", "ㄐㄩˇ", "16", "JU3,16;"}},
    //   pinyin beginning with its marked vowel
    {0x827E, {"ài", "Ài", "ÀI", "ㄞˋ", "5", "AI4,05;"}},
    {0x82CA, {"è", "È", "È", "ㄜˋ", "7", "E4,07;"}},
    //   fewest and most strokes
    {0x8279, {"ǎo", "Ǎo", "ǍO", "ㄠˇ", "3", "AO3,03;"}},
    {0x81E1, {"ní", "Ní", "NÍ", "ㄋㄧˊ", "25", "NI2,25;"}},
    //   stored zhuyin of another tone or reading; the key keeps the pinyin's
    {0x81A4, {"xuě", "Xuě", "XUĚ", "·ㄒㄩㄝ", "15", "XUE3,15;"}},
    {0x82E7, {"zhù", "Zhù", "ZHÙ", "ㄋㄧㄥˊ", "8", "ZHU4,08;"}},
    //   iong after j, tone 1 without a sign
    {0x860F, {"jiōng", "Jiōng", "JIŌNG", "ㄐㄩㄥ", "19", "JIONG1,19;"}},
    // U+8640..U+8AEF
    //   first and last row of the range, first row of the block U+86A4
    {0x8640, {"jī", "Jī", "JĪ", "ㄐㄧ", "22", "JI1,22;"}},
    {0x86A4, {"zǎo", "Zǎo", "ZǍO", "ㄗㄠˇ", "9", "ZAO3,09;"}},
    {0x8AEF, {"zhuān", "Zhuān", "ZHUĀN", "ㄓㄨㄢ", "16", "ZHUAN1,16;"}},
    //   ü: kept in the capitals, V in the key, padded stroke count
    {0x8650, {"nüè", "Nüè", "NÜÈ", "ㄋㄩㄝˋ", "9", "NVE4,09;"}},
    {0x8651, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "10", "LV4,10;"}},
    {0x8842, {"nǜ", "Nǜ", "NǛ", "ㄋㄩˋ", "9", "NV4,09;"}},
    {0x8844, {"nǜ", "Nǜ", "NǛ", "ㄋㄩˋ", "10", "NV4,10;"}},
    {0x891B, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "14", "LV3,14;"}},
    {0x8938, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "16", "LV3,16;"}},
    //   a syllable outside the usual tables, rendered by composition
    {0x8985, {"fiào", "Fiào", "FIÀO", "ㄈㄧㄠˋ", "13", "FIAO4,13;"}},
    //   same pinyin and key, one stored zhuyin with the neutral dot
    {0x87C6, {"má", "Má", "MÁ", "ㄇㄚˊ", "16", "MA2,16;"}},
    {0x87C7, {"má", "Má", "MÁ", "·ㄇㄚ", "16", "MA2,16;"}},
    //   stored zhuyin of another tone or syllable; the key keeps the pinyin's
    {0x878B, {"sǒu", "Sǒu", "SǑU", "ㄙㄡ", "15", "SOU3,15;"}},
    {0x86F8, {"xiāo", "Xiāo", "XIĀO", "ㄕㄠ", "13", "XIAO1,13;"}},
    {0x87D0, {"chán", "Chán", "CHÁN", "·ㄔㄤ", "17", "CHAN2,17;"}},
    {0x891A, {"zhǔ", "Zhǔ", "ZHǓ", "ㄔㄨˇ", "13", "ZHU3,13;"}},
    {0x8AB0, {"shuí", "Shuí", "SHUÍ", "ㄕㄟˊ", "15", "SHUI2,15;"}},
    //   pinyin beginning with its marked vowel
    {0x87AF, {"áo", "Áo", "ÁO", "ㄠˊ", "16", "AO2,16;"}},
    {0x86FE, {"é", "É", "É", "ㄜˊ", "13", "E2,13;"}},
    {0x88BB, {"ér", "Ér", "ÉR", "ㄦˊ", "11", "ER2,11;"}},
    {0x8A92, {"ēi", "Ēi", "ĒI", "ㄟ", "14", "EI1,14;"}},
    //   fewest and most strokes
    {0x89C1, {"jiàn", "Jiàn", "JIÀN", "ㄐㄧㄢˋ", "4", "JIAN4,04;"}},
    {0x864B, {"mén", "Mén", "MÉN", "ㄇㄣˊ", "29", "MEN2,29;"}},
    {0x8864, {"yī", "Yī", "YĪ", "ㄧ", "5", "YI1,05;"}},
    {0x883D, {"jié", "Jié", "JIÉ", "ㄐㄧㄝˊ", "27", "JIE2,27;"}},
    {0x883E, {"zhú", "Zhú", "ZHÚ", "ㄓㄨˊ", "27", "ZHU2,27;"}},
    {0x883F, {"zhuó", "Zhuó", "ZHUÓ", "ㄓㄨㄛˊ", "27", "ZHUO2,27;"}},
    //   two code points sharing a whole row
    {0x8A32, {"yì", "Yì", "YÌ", "ㄧˋ", "11", "YI4,11;"}},
    {0x8A33, {"yì", "Yì", "YÌ", "ㄧˋ", "11", "YI4,11;"}},
    // U+8AF0..U+8F9F
    //   first and last rows of the range and of the block U+8B54
    {0x8AF0, {"xǐ", "Xǐ", "XǏ", "ㄒㄧˇ", "16", "XI3,16;"}},
    {0x8B54, {"zhuàn", "Zhuàn", "ZHUÀN", "ㄓㄨㄢˋ", "19", "ZHUAN4,19;"}},
    {0x8ED7, {"shū", "Shū", "SHŪ", "ㄕㄨ", "11", "SHU1,11;"}},
    {0x8F9F, {"bì", "Bì", "BÌ", "ㄆㄧˋ", "13", "BI4,13;"}},
    //   stored zhuyin of another tone or syllable; the key keeps the pinyin's
    {0x8B03, {"xīng", "Xīng", "XĪNG", "·ㄒㄧㄥ", "16", "XING1,16;"}},
    {0x8C03, {"tiáo", "Tiáo", "TIÁO", "ㄉㄧㄠˋ", "10", "TIAO2,10;"}},
    {0x8C63, {"jiān", "Jiān", "JIĀN", "·ㄐㄧㄢ", "13", "JIAN1,13;"}},
    {0x8CC1, {"bì", "Bì", "BÌ", "ㄅㄣ", "12", "BI4,12;"}},
    {0x8E82, {"tà", "Tà", "TÀ", "·ㄉㄚ", "19", "TA4,19;"}},
    {0x8CF9, {"ài", "Ài", "ÀI", "ㄧˋ", "17", "AI4,17;"}},
    //   pinyin beginning with its marked vowel
    {0x8AF3, {"ān", "Ān", "ĀN", "ㄢ", "16", "AN1,16;"}},
    {0x8B6A, {"ǎi", "Ǎi", "ǍI", "ㄞˇ", "19", "AI3,19;"}},
    {0x8BB4, {"ōu", "Ōu", "ŌU", "ㄡ", "6", "OU1,06;"}},
    {0x8BF6, {"ēi", "Ēi", "ĒI", "ㄟ", "9", "EI1,09;"}},
    {0x8C5F, {"è", "È", "È", "ㄜˋ", "12", "E4,12;"}},
    //   u after j and y: ü in the zhuyin, U in the key
    {0x8C32, {"jué", "Jué", "JUÉ", "ㄐㄩㄝˊ", "14", "JUE2,14;"}},
    {0x8E6B, {"jú", "Jú", "JÚ", "ㄐㄩˊ", "19", "JU2,19;"}},
    {0x8E8D, {"yuè", "Yuè", "YUÈ", "ㄩㄝˋ", "21", "YUE4,21;"}},
    //   fewest and most strokes; the key pads the count to two digits
    {0x8BA0, {"yán", "Yán", "YÁN", "ㄧㄢˊ", "2", "YAN2,02;"}},
    {0x8B9F, {"dú", "Dú", "DÚ", "ㄉㄨˊ", "29", "DU2,29;"}},
    {0x8EA8, {"kuí", "Kuí", "KUÍ", "ㄎㄨㄟˊ", "28", "KUI2,28;"}},
    {0x8DB3, {"zú", "Zú", "ZÚ", "ㄗㄨˊ", "7", "ZU2,07;"}},
    {0x8D1D, {"bèi", "Bèi", "BÈI", "ㄅㄟˋ", "4", "BEI4,04;"}},
    {0x8F66, {"chē", "Chē", "CHĒ", "ㄔㄜ", "4", "CHE1,04;"}},
    {0x8DB2, {"zǎn", "Zǎn", "ZǍN", "ㄗㄢˇ", "26", "ZAN3,26;"}},
    {0x8F65, {"lìn", "Lìn", "LÌN", "ㄌㄧㄣˋ", "26", "LIN4,26;"}},
    //   same pinyin, different strokes: the higher code point sorts first
    {0x8D70, {"zǒu", "Zǒu", "ZǑU", "ㄗㄡˇ", "7", "ZOU3,07;"}},
    {0x8D71, {"zǒu", "Zǒu", "ZǑU", "ㄗㄡˇ", "6", "ZOU3,06;"}},
    //   code points sharing a whole row
    {0x8C3F, {"xī", "Xī", "XĪ", "ㄒㄧ", "17", "XI1,17;"}},
    {0x8C40, {"xī", "Xī", "XĪ", "ㄒㄧ", "17", "XI1,17;"}},
    {0x8C6F, {"xī", "Xī", "XĪ", "ㄒㄧ", "17", "XI1,17;"}},
    {0x8C95, {"xī", "Xī", "XĪ", "ㄒㄧ", "17", "XI1,17;"}},
    {0x8E74, {"cù", "Cù", "CÙ", "ㄘㄨˋ", "19", "CU4,19;"}},
    {0x8E75, {"cù", "Cù", "CÙ", "ㄘㄨˋ", "19", "CU4,19;"}},
    // U+8FA0..U+944F
    //   first row of the range
    {0x8FA0, {"zuì", "Zuì", "ZUÌ", "ㄗㄨㄟˋ", "13", "ZUI4,13;"}},
    //   smallest stroke count, zero-padded in the key
    {0x8FB6, {"chuò", "Chuò", "CHUÒ", "ㄔㄨㄛˋ", "3", "CHUO4,03;"}},
    //   the one row without a tone mark
    {0x8FBB, {"shi", "Shi", "SHI", "·ㄕ", "5", "SHI5,05;"}},
    //   listed zhuyin of another reading; the key follows the pinyin
    {0x8FD8, {"huán", "Huán", "HUÁN", "ㄏㄞˊ", "7", "HUAN2,07;"}},
    //   toned vowel first
    {0x8FE9, {"ěr", "Ěr", "ĚR", "ㄦˇ", "8", "ER3,08;"}},
    //   iong after j
    {0x9008, {"jiǒng", "Jiǒng", "JIǑNG", "ㄐㄩㄥˇ", "9", "JIONG3,09;"}},
    //   u after q: zhuyin ㄩ, key U
    {0x9021, {"qūn", "Qūn", "QŪN", "ㄑㄩㄣ", "10", "QUN1,10;"}},
    //   listed neutral dot against a third-tone pinyin
    {0x9027, {"gǔ", "Gǔ", "GǓ", "·ㄍㄨ", "10", "GU3,10;"}},
    {0x9068, {"áo", "Áo", "ÁO", "ㄠˊ", "13", "AO2,13;"}},
    //   listed zhuyin without tone mark
    {0x9099, {"máng", "Máng", "MÁNG", "ㄇㄤ", "5", "MANG2,05;"}},
    //   the five rows with ü
    {0x90D8, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "8", "LV3,08;"}},
    {0x91F9, {"nǚ", "Nǚ", "NǙ", "ㄋㄩˇ", "11", "NV3,11;"}},
    {0x92C1, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "14", "LV3,14;"}},
    {0x92DD, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "15", "LVE4,15;"}},
    {0x92E2, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "15", "LVE4,15;"}},
    //   largest stroke count
    {0x91C3, {"shī", "Shī", "SHĪ", "ㄕ", "26", "SHI1,26;"}},
    //   listed zhuyin of tone 4 against a second-tone pinyin
    {0x91CF, {"liáng", "Liáng", "LIÁNG", "ㄌㄧㄤˋ", "12", "LIANG2,12;"}},
    {0x928E, {"qióng", "Qióng", "QIÓNG", "ㄑㄩㄥ", "14", "QIONG2,14;"}},
    //   listed zhuyin of another syllable with the neutral dot
    {0x92F2, {"bīng", "Bīng", "BĪNG", "·ㄅㄧㄠ", "15", "BING1,15;"}},
    //   rare syllable nou
    {0x9392, {"nòu", "Nòu", "NÒU", "ㄋㄡˋ", "18", "NOU4,18;"}},
    {0x93C2, {"ōu", "Ōu", "ŌU", "ㄡ", "19", "OU1,19;"}},
    //   last row of the range
    {0x944F, {"níng", "Níng", "NÍNG", "ㄋㄧㄥˊ", "22", "NING2,22;"}},
    // U+9450..U+98FF
    //   first and last row of the range
    {0x9450, {"xū", "Xū", "XŪ", "ㄒㄩ", "22", "XU1,22;"}},
    {0x98FF, {"duò", "Duò", "DUÒ", "ㄉㄨㄛˋ", "13", "DUO4,13;"}},
    //   largest stroke count
    {0x9750, {"bìng", "Bìng", "BÌNG", "ㄅㄧㄥˋ", "39", "BING4,39;"}},
    //   the one row without a tone mark
    {0x97A1, {"la", "La", "LA", "·ㄌㄚ", "17", "LA5,17;"}},
    //   ü kept in the pinyin forms, V in the key
    {0x950A, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "12", "LVE4,12;"}},
    {0x9462, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "23", "LV4,23;"}},
    //   toned vowel first, no initial in the zhuyin
    {0x989D, {"é", "É", "É", "ㄜˊ", "15", "E2,15;"}},
    {0x97A5, {"ēng", "Ēng", "ĒNG", "ㄥ", "18", "ENG1,18;"}},
    //   one-digit stroke count, two digits in the key
    {0x98DE, {"fēi", "Fēi", "FĒI", "ㄈㄟ", "3", "FEI1,03;"}},
    //   code-point order, not stroke order
    {0x957C, {"jié", "Jié", "JIÉ", "ㄐㄧㄝˊ", "15", "JIE2,15;"}},
    {0x957D, {"liǎo", "Liǎo", "LIǍO", "ㄌㄧㄠˇ", "19", "LIAO3,19;"}},
    {0x957E, {"mí", "Mí", "MÍ", "ㄇㄧˊ", "21", "MI2,21;"}},
    {0x957F, {"cháng", "Cháng", "CHÁNG", "ㄔㄤˊ", "4", "CHANG2,04;"}},
    //   listed zhuyin of another reading
    {0x9470, {"yuè", "Yuè", "YUÈ", "ㄧㄠˋ", "25", "YUE4,25;"}},
    //   the same pinyin with and without a listed zhuyin
    {0x952A, {"huò", "Huò", "HUÒ", "ㄏㄨㄛ", "13", "HUO4,13;"}},
    {0x956C, {"huò", "Huò", "HUÒ", "ㄏㄨㄛˋ", "18", "HUO4,18;"}},
    //   equal keys, different zhuyin
    {0x974D, {"hè", "Hè", "HÈ", "ㄏㄜˋ", "27", "HE4,27;"}},
    {0x974E, {"hè", "Hè", "HÈ", "·ㄏㄜ", "27", "HE4,27;"}},
    //   neighbours with identical rows
    {0x9751, {"qīng", "Qīng", "QĪNG", "ㄑㄧㄥ", "8", "QING1,08;"}},
    {0x9752, {"qīng", "Qīng", "QĪNG", "ㄑㄧㄥ", "8", "QING1,08;"}},
    // U+9900..U+9DAF
    //   first row of the range
    {0x9900, {"hài", "Hài", "HÀI", "ㄏㄞˋ", "13", "HAI4,13;"}},
    //   listed zhuyin of another reading
    {0x990E, {"lè", "Lè", "LÈ", "ㄍㄜ", "14", "LE4,14;"}},
    //   smallest stroke count, zero-padded in the key
    {0x9963, {"shí", "Shí", "SHÍ", "ㄕˊ", "3", "SHI2,03;"}},
    {0x9A6C, {"mǎ", "Mǎ", "MǍ", "ㄇㄚˇ", "3", "MA3,03;"}},
    //   ü in all three pinyin forms, V in the key
    {0x9A62, {"lǘ", "Lǘ", "LǗ", "ㄌㄩˊ", "26", "LV2,26;"}},
    //   the one row without a tone mark
    {0x9B98, {"chou", "Chou", "CHOU", "·ㄔㄡ", "16", "CHOU5,16;"}},
    //   one-letter syllable: capitalised and upper case agree
    {0x9C10, {"è", "È", "È", "ㄜˋ", "20", "E4,20;"}},
    //   largest stroke count
    {0x9C7B, {"xiān", "Xiān", "XIĀN", "ㄒㄧㄢ", "33", "XIAN1,33;"}},
    //   last row of the range
    {0x9DAF, {"yīng", "Yīng", "YĪNG", "ㄧㄥ", "21", "YING1,21;"}},
    // U+9DB0..U+9FA5
    //   first row of the range
    {0x9DB0, {"yuán", "Yuán", "YUÁN", "ㄩㄢˊ", "21", "YUAN2,21;"}},
    //   smallest stroke count, zero-padded in the key
    {0x9E1F, {"niǎo", "Niǎo", "NIǍO", "ㄋㄧㄠˇ", "5", "NIAO3,05;"}},
    {0x9F99, {"lóng", "Lóng", "LÓNG", "ㄌㄨㄥˊ", "5", "LONG2,05;"}},
    //   the one row without a tone mark
    {0x9EB6, {"chi", "Chi", "CHI", "·ㄔ", "21", "CHI5,21;"}},
    //   largest stroke count of the whole table
    {0x9F98, {"dá", "Dá", "DÁ", "ㄉㄚˊ", "51", "DA2,51;"}},
    //   the last block holds two rows; U+9FA5 ends the table
    {0x9FA4, {"xié", "Xié", "XIÉ", "ㄒㄧㄝˊ", "26", "XIE2,26;"}},
    {0x9FA5, {"yù", "Yù", "YÙ", "ㄩˋ", "26", "YU4,26;"}},
};

// The six texts of a row, as a failing check shows them: yù | Yù | YÙ | ㄩˋ | 26 | YU4,26;
struct RowTexts {
    std::array<std::string, kTextsPerRow> texts;
    bool operator==(const RowTexts&) const = default;
};
void PrintTo(const RowTexts& row, std::ostream* out) {
    for (const std::string& text : row.texts) *out << (&text == &row.texts.front() ? "" : " | ") << text;
}

TEST(DataRanges, SampleRows) {
    for (const SampleRow& sample : kSampleRows) {
        const TableRow& row = RowAt(sample.codePoint);
        RowTexts found, stated;
        for (RowText text : kRowTexts) {
            found.texts[static_cast<std::size_t>(text)] = readings_test::TextOf(row, text);
            stated.texts[static_cast<std::size_t>(text)] = sample.texts[static_cast<std::size_t>(text)];
        }
        EXPECT_EQ(found, stated) << "U+" << std::hex << std::uppercase << static_cast<unsigned>(sample.codePoint);
    }
}

}  // namespace
