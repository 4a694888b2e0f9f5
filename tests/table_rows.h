// The reading table as the data tests see it: every row of a service object
// decoded to UTF-8 with the facts the checks count (tone, syllable, standard
// zhuyin), and every row of the data files as the tools read them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data_file.h"

namespace readings_test {

struct TableRow {
    char32_t codePoint = 0;
    std::string pinyin;
    std::string capitalized;
    std::string upper;
    std::string zhuyin;
    std::string strokes;
    std::string sortKey;
    int strokeCount = 0;        // the stroke count as a number
    bool placeholder = false;   // the "none" row of an ideograph without a reading
    int tone = 0;               // 1..4 from the pinyin's mark, 5 for none; 0 for a placeholder
    std::string syllable;       // pinyin without its tone mark ("lüe", "n" for "ň"); "" for a placeholder
    std::string standardZhuyin; // standard rendering of the pinyin; "" where there is none (placeholder, "ň")
    bool hasUmlaut = false;     // the pinyin holds ü in any tone

    // The zhuyin is not the standard rendering of the pinyin (placeholders excluded).
    bool listedZhuyin() const;
    // The zhuyin without its tone signs (ˊ ˇ ˋ and the neutral dot).
    std::string zhuyinToneless() const;
    // The standard rendering without its tone signs.
    std::string standardToneless() const;
};

// One text of a row, as the lookup for it answers.
const std::string& TextOf(const TableRow& row, RowText text);

using RowPredicate = bool (*)(const TableRow&);

// Every row of the table that a service object built by the real generators
// holds (created once per test program), in code-point order.
const std::vector<TableRow>& AllRows();

// The rows of first..last inclusive; fails the calling test when any is absent.
std::vector<TableRow> RowsIn(char32_t first, char32_t last);

// The row of one code point; fails the calling test when it is absent.
const TableRow& RowAt(char32_t codePoint);

template <typename Predicate>
std::size_t CountRows(const std::vector<TableRow>& rows, Predicate holds) {
    std::size_t n = 0;
    for (const TableRow& row : rows) n += holds(row) ? 1 : 0;
    return n;
}

// The code points of the rows a predicate holds for, in table order.
std::vector<char32_t> CodePointsWhere(const std::vector<TableRow>& rows, RowPredicate holds);

// The tone a zhuyin's signs render: 5 for the leading dot, 2 to 4 by the
// sign that ends it, 1 for none.
int ZhuyinTone(const std::string& zhuyin);

bool IsPlaceholder(const TableRow& row);
// The zhuyin renders another syllable than the pinyin (tone aside).
bool RendersOtherSyllable(const TableRow& row);
// The zhuyin is two zhuyin syllables, which no single syllable spells.
bool IsTwoSyllableZhuyin(const TableRow& row);
// The pinyin begins with a tone-marked letter ("ài", "ň").
bool BeginsWithMarkedLetter(const TableRow& row);

// Every row of the data files, read with the tools' own reader, in the order
// the build lists the files; a file that cannot be read fails the calling test.
const std::vector<readings::DataRow>& DataFileRows();

}  // namespace readings_test
