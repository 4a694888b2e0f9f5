// Rows of the built reading table, decoded to UTF-8 with the facts the data
// checks count: tone, syllable, standard zhuyin.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace readings_test {

struct TableRow {
    char32_t codePoint = 0;
    std::string pinyin;         // entry 0
    std::string capitalized;    // entry 1
    std::string upper;          // entry 2
    std::string zhuyin;         // entry 3
    std::string strokes;        // entry 4
    std::string sortKey;        // entry 5
    int strokeCount = 0;        // entry 4 as a number
    bool placeholder = false;   // the "none" row of an ideograph without a reading
    int tone = 0;               // 1..4 from the pinyin's mark, 5 for none; 0 for a placeholder
    std::string syllable;       // pinyin without its tone mark ("lüe", "n" for "ň"); "" for a placeholder
    std::string standardZhuyin; // standard rendering of the pinyin; "" where there is none (placeholder, "ň")
    bool hasUmlaut = false;     // the pinyin holds ü in any tone

    // Entry 3 is not the standard rendering of the pinyin (placeholders excluded).
    bool listedZhuyin() const;
    // Entry 3 without its tone signs (ˊ ˇ ˋ and the neutral dot).
    std::string zhuyinToneless() const;
    // The standard rendering without its tone signs.
    std::string standardToneless() const;
};

// Every row of the table that a service object builds (created once per
// test program), in code-point order.
const std::vector<TableRow>& AllRows();

// The rows of first..last inclusive; fails the calling test when any is absent.
std::vector<TableRow> RowsIn(char32_t first, char32_t last);

// The row of one code point; fails the calling test when it is absent.
const TableRow& RowAt(char32_t codePoint);

std::size_t CountRows(const std::vector<TableRow>& rows,
                      const std::function<bool(const TableRow&)>& predicate);

// The code points of the rows a predicate holds for, in table order.
std::vector<char32_t> CodePointsWhere(const std::vector<TableRow>& rows,
                                      const std::function<bool(const TableRow&)>& predicate);

// Checks all six entries of one row, in table order, as UTF-8.
void ExpectRow(char32_t codePoint, const std::vector<std::string>& entries);

// Entry 3 with its tone signs removed.
std::string StripZhuyinTone(const std::string& zhuyin);

// The tone a zhuyin's signs render: 5 for the leading dot, 2 to 4 by the
// sign that ends it, 1 for none.
int ZhuyinTone(const std::string& zhuyin);

// Entry 3 renders another syllable than the pinyin (tone aside).
bool RendersOtherSyllable(const TableRow& row);

// Entry 3 is two zhuyin syllables, which no single syllable spells.
bool IsTwoSyllableZhuyin(const TableRow& row);

// A predicate: the row's pinyin is in tone (1 to 4, 5 for the neutral tone).
std::function<bool(const TableRow&)> InTone(int tone);

// The row is a placeholder: its ideograph has no reading.
bool IsPlaceholder(const TableRow& row);

// The pinyin begins with a tone-marked letter ("ài", "ň").
bool BeginsWithMarkedLetter(const TableRow& row);

// The rows of several spans of code points, each first..last inclusive, in the order given.
std::vector<TableRow> RowsOf(std::initializer_list<std::pair<char32_t, char32_t>> spans);

// A figure of a range: what it is, the value counted over the table, the value expected.
struct Figure {
    std::string what;
    std::size_t counted;
    std::size_t expected;
};
void ExpectFigures(const std::vector<Figure>& figures);

// A figure that counts the rows a predicate holds for.
struct RowCount {
    std::string what;
    std::function<bool(const TableRow&)> counts;
    std::size_t expected;
};
void ExpectCounts(const std::vector<TableRow>& rows, const std::vector<RowCount>& counts);

// All six entries of one row, as UTF-8.
struct ExpectedRow {
    char32_t codePoint;
    std::array<const char*, 6> entries;
};
void ExpectRows(const std::vector<ExpectedRow>& rows);

}  // namespace readings_test
