/*
 * Builds the rows the data tests read. A service object created without an owner is walked upward
 * from kFirstCodePoint. Each row is decoded to UTF-8, with its tone, toneless syllable and
 * standard zhuyin taken from the reading rules. AllRows keeps that walk in a function-local
 * static, built once per program. RowsIn and RowAt find rows by their offset from the first code
 * point, and the predicates work on single rows. The data files listed at build time are read once
 * the same way into DataFileRows. A lookup outside the table records a failure on the calling test
 * instead of throwing.
 */
#include "table_rows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "host/wide_string_text.h"
#include "host_string_printers.h"
#include "reading_rules.h"
#include "service/rubydata.h"
#include "text/utf8.h"

namespace readings_test {
namespace {

// Text that does not decode becomes an empty string rather than an error.
std::u32string Wide(const std::string& text) { return utf8::Decode(text).value_or(U""); }

std::string StripZhuyinTone(const std::string& zhuyin) {
    return utf8::Encode(readings::ZhuyinWithoutTone(Wide(zhuyin)));
}

TableRow Decode(Rubydata& service, std::uint32_t codePoint) {
    TableRow row;
    row.codePoint = codePoint;
    row.pinyin = ToUtf8(service.GetPinyin(codePoint));
    row.capitalized = ToUtf8(service.GetPinyinCapitalized(codePoint));
    row.upper = ToUtf8(service.GetPinyinUpper(codePoint));
    row.zhuyin = ToUtf8(service.GetZhuyin(codePoint));
    row.strokes = ToUtf8(service.GetStrokeCount(codePoint));
    row.sortKey = ToUtf8(service.GetSortKey(codePoint));
    // atoi gives 0 for a stroke text that is not a number.
    row.strokeCount = std::atoi(row.strokes.c_str());
    // A placeholder row's pinyin is "none"; its tone, syllable and standard zhuyin stay at their
    // defaults of 0 and "".
    row.placeholder = row.pinyin == "none";
    if (!row.placeholder) {
        std::u32string pinyin = Wide(row.pinyin);
        row.tone = readings::PinyinTone(pinyin);
        row.syllable = utf8::Encode(readings::TonelessSyllable(pinyin));
        // A pinyin with no standard rendering gets "" here, through value_or.
        row.standardZhuyin = utf8::Encode(readings::StandardZhuyin(pinyin).value_or(U""));
        row.hasUmlaut = row.syllable.find("ü") != std::string::npos;
    }
    return row;
}

std::vector<TableRow> BuildRows() {
    std::unique_ptr<Rubydata, void (*)(IKxUnknown*)> service(static_cast<Rubydata*>(CreateRubydata(nullptr)),
                                                             DestroyRubydata);
    std::vector<TableRow> rows;
    // The walk ends at the first empty pinyin or after kLastCodePoint. The rows are therefore
    // contiguous, and the index of a row is its code point minus kFirstCodePoint.
    for (std::uint32_t c = kFirstCodePoint; c <= kLastCodePoint && !View(service->GetPinyin(c)).empty(); ++c) {
        rows.push_back(Decode(*service, c));
    }
    return rows;
}

// Toneless zhuyin of every syllable that initials and finals can spell,
// whether the table uses it or not.
std::set<std::string> SyllableRenderings() {
    // The empty initial stands for syllables that have none; combinations StandardZhuyin rejects
    // are skipped below.
    const char* initials[] = {"", "b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h", "j", "q", "x",
                              "zh", "ch", "sh", "r", "z", "c", "s", "y", "w"};
    const char* finals[] = {"a", "o", "e", "ai", "ei", "ao", "ou", "an", "en", "ang", "eng", "ong", "er",
                            "i", "ia", "ie", "iao", "iu", "ian", "in", "iang", "ing", "iong", "u", "ua", "uo",
                            "uai", "ui", "uan", "un", "uang", "ü", "üe", "üan", "ün", "ue", "ueng", "m"};
    std::set<std::string> renderings;
    for (const char* initial : initials) {
        for (const char* final : finals) {
            if (auto zhuyin = readings::StandardZhuyin(Wide(std::string(initial) + final))) {
                renderings.insert(utf8::Encode(readings::ZhuyinWithoutTone(*zhuyin)));
            }
        }
    }
    return renderings;
}

// The range a data file holds, from its name: readings_<first>_<last>.txt.
readings::CodeRange RangeOfFile(const std::string& name) {
    unsigned first = 0, last = 0;
    // The range is read as two hex numbers; a name of another form records a failure, and a number
    // not read stays 0.
    EXPECT_EQ(std::sscanf(name.c_str(), "readings_%X_%X.txt", &first, &last), 2) << name;
    return {first, last};
}

std::vector<readings::DataRow> ReadAllDataFiles() {
    std::vector<readings::DataRow> rows;
    std::istringstream names(READING_DATA_FILES);
    // The list of names is split on whitespace.
    for (std::string name; names >> name;) {
        std::string path = READING_DATA_DIR "/" + name;
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened is still handed to the reader; what the reader throws is
        // caught below.
        EXPECT_TRUE(in) << path << ": cannot open";
        try {
            std::vector<readings::DataRow> part = readings::ReadDataFile(in, path, RangeOfFile(name));
            rows.insert(rows.end(), part.begin(), part.end());
        } catch (const std::exception& error) {
            // A file that throws adds no rows, and the files after it are still read.
            ADD_FAILURE() << error.what();
        }
    }
    return rows;
}

}  // namespace

// Placeholders never count as listed, even though their standard zhuyin is also "".
bool TableRow::listedZhuyin() const { return !placeholder && zhuyin != standardZhuyin; }

std::string TableRow::zhuyinToneless() const { return StripZhuyinTone(zhuyin); }

std::string TableRow::standardToneless() const { return StripZhuyinTone(standardZhuyin); }

const std::string& TextOf(const TableRow& row, RowText text) {
    switch (text) {
        case RowText::kPinyin: return row.pinyin;
        case RowText::kPinyinCapitalized: return row.capitalized;
        case RowText::kPinyinUpper: return row.upper;
        case RowText::kZhuyin: return row.zhuyin;
        case RowText::kStrokeCount: return row.strokes;
        case RowText::kSortKey: return row.sortKey;
    }
    // Reached only by a value outside the listed enumerators.
    return row.pinyin;
}

const std::vector<TableRow>& AllRows() {
    static const std::vector<TableRow> rows = BuildRows();
    return rows;
}

std::vector<TableRow> RowsIn(char32_t first, char32_t last) {
    const std::vector<TableRow>& all = AllRows();
    // Offsets are taken from the first code point, so the end is one past last. For example, first
    // = kFirstCodePoint + 2 and last = kFirstCodePoint + 4 give begin 2 and end 5, which is three
    // rows.
    std::size_t begin = first - kFirstCodePoint, end = last - kFirstCodePoint + 1;
    EXPECT_LE(end, all.size()) << "rows up to U+" << std::hex << static_cast<unsigned>(last) << " are not in the table";
    // Once the failure is recorded, an empty vector is returned instead of reading past the table.
    if (end > all.size()) return {};
    return {all.begin() + begin, all.begin() + end};
}

const TableRow& RowAt(char32_t codePoint) {
    // A default row (code point 0, empty texts) lets a reference be returned even for a code point
    // that is absent.
    static const TableRow absent;
    const std::vector<TableRow>& all = AllRows();
    // A code point below the first one wraps to a large unsigned index and is treated as absent.
    std::size_t index = codePoint - kFirstCodePoint;
    EXPECT_LT(index, all.size()) << "row U+" << std::hex << static_cast<unsigned>(codePoint) << " is not in the table";
    return index < all.size() ? all[index] : absent;
}

std::vector<char32_t> CodePointsWhere(const std::vector<TableRow>& rows, RowPredicate holds) {
    std::vector<char32_t> found;
    for (const TableRow& row : rows) {
        if (holds(row)) found.push_back(row.codePoint);
    }
    return found;
}

int ZhuyinTone(const std::string& zhuyin) {
    auto endsWith = [&](const std::string& sign) {
        return zhuyin.size() >= sign.size() && zhuyin.compare(zhuyin.size() - sign.size(), sign.size(), sign) == 0;
    };
    // The leading neutral dot is checked first; rfind at position 0 tests only for a prefix.
    if (zhuyin.rfind("·", 0) == 0) return 5;
    if (endsWith("ˊ")) return 2;
    if (endsWith("ˇ")) return 3;
    if (endsWith("ˋ")) return 4;
    return 1;
}

bool IsPlaceholder(const TableRow& row) { return row.placeholder; }

bool RendersOtherSyllable(const TableRow& row) {
    // The zhuyin must differ from the standard in its letters, not only in its tone signs.
    return row.listedZhuyin() && row.zhuyinToneless() != row.standardToneless();
}

bool IsTwoSyllableZhuyin(const TableRow& row) {
    static const std::set<std::string> renderings = SyllableRenderings();
    if (row.placeholder) return false;
    std::string letters = row.zhuyinToneless();
    // A zhuyin that one syllable spells is never counted as two.
    if (renderings.contains(letters)) return false;
    // Cuts fall only between 3-byte letters. Four letters (12 bytes) are tried at 3, 6 and 9, and
    // both halves must each be a known syllable.
    for (std::size_t cut = 3; cut < letters.size(); cut += 3) {  // a Bopomofo letter is 3 bytes of UTF-8
        if (renderings.contains(letters.substr(0, cut)) && renderings.contains(letters.substr(cut))) return true;
    }
    return false;
}

bool BeginsWithMarkedLetter(const TableRow& row) {
    // Only the first byte is tested: any non-ASCII first character counts.
    return !row.placeholder && !row.pinyin.empty() && static_cast<unsigned char>(row.pinyin[0]) >= 0x80;
}

const std::vector<readings::DataRow>& DataFileRows() {
    static const std::vector<readings::DataRow> rows = ReadAllDataFiles();
    return rows;
}

}  // namespace readings_test
