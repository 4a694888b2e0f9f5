// The whole table, U+4E00..U+9FA5: every text against the data files, the
// generators' order, and the facts that hold for every row.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>

#include "host/test_controls.h"
#include "host/wide_string_text.h"
#include "host_string_printers.h"
#include "reading_rules.h"
#include "service/rubydata.h"
#include "table_rows.h"
#include "text/shown.h"
#include "text/utf8.h"

namespace {

using readings_test::AllRows;
using readings_test::CountRows;
using readings_test::DataFileRows;
using readings_test::TableRow;

using Service = std::unique_ptr<Rubydata, void (*)(IKxUnknown*)>;

// The lookup that answers a text, chosen by the text, not by its place.
WideString Lookup(Rubydata& service, std::uint32_t codePoint, RowText text) {
    // Each enumerator reaches its own getter; a value the switch lacks throws rather than
    // answering another text.
    switch (text) {
        case RowText::kPinyin: return service.GetPinyin(codePoint);
        case RowText::kPinyinCapitalized: return service.GetPinyinCapitalized(codePoint);
        case RowText::kPinyinUpper: return service.GetPinyinUpper(codePoint);
        case RowText::kZhuyin: return service.GetZhuyin(codePoint);
        case RowText::kStrokeCount: return service.GetStrokeCount(codePoint);
        case RowText::kSortKey: return service.GetSortKey(codePoint);
    }
    throw std::logic_error("no lookup for this text");
}

// Used only to name a text in failure messages.
const char* NameOf(RowText text) {
    switch (text) {
        case RowText::kPinyin: return "pinyin";
        case RowText::kPinyinCapitalized: return "capitalised pinyin";
        case RowText::kPinyinUpper: return "upper-case pinyin";
        case RowText::kZhuyin: return "zhuyin";
        case RowText::kStrokeCount: return "stroke count";
        case RowText::kSortKey: return "sort key";
    }
    return "?";
}

TEST(WholeTable, EveryEntryIsReservedOnceAndFilled) {
    std::uint64_t allocations = host_test::AllocationCount();
    std::unique_ptr<IKxUnknown, void (*)(IKxUnknown*)> object(CreateRubydata(nullptr), DestroyRubydata);
    // The object, the record and the reserved storage: no text needs a block
    // of its own and the storage is never replaced.
    EXPECT_EQ(host_test::AllocationCount() - allocations, 3u);
    // A count equal to the capacity, together with three allocations, shows the storage was sized
    // once for every entry.
    const ReadingTable& table = *static_cast<Rubydata*>(object.get())->tableRecord;
    EXPECT_EQ(table.entryCount, kEntryCount);
    EXPECT_EQ(table.entryCapacity, kEntryCount);
}

// Every text of every data file, derived by the tools' rules, against what one
// service object built by the real generators answers, in table order: a
// generator run out of order, dropped or run twice, or an emitter fault, shows
// as the first code point and text that differ.
TEST(WholeTable, AnswersEveryTextOfTheDataFiles) {
    const std::vector<readings::DataRow>& rows = DataFileRows();
    // The entry walk below relies on this count, so a mismatch stops the test.
    ASSERT_EQ(rows.size(), kRowCount) << "rows of the data files";
    Service service(static_cast<Rubydata*>(CreateRubydata(nullptr)), DestroyRubydata);
    const ReadingTable& table = *service->tableRecord;
    ASSERT_EQ(table.entryCount, kEntryCount);
    // The counter moves once per text. It therefore walks the storage row by row, and within a row
    // in the order of kRowTexts; appends in another order show up as differences.
    std::uint32_t entry = 0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const readings::DataRow& row = rows[i];
        // The data rows must run without gaps from the first code point, since index i stands for
        // code point kFirstCodePoint + i.
        ASSERT_EQ(row.codePoint, kFirstCodePoint + i) << "data files out of order at row " << i;
        for (RowText text : kRowTexts) {
            std::u32string expected = readings::TextOf(row.texts, text);
            const WideString& stored = table.entryStorage[entry];
            WideString answered = Lookup(*service, row.codePoint, text);
            // The stored entry and the lookup's answer must both equal the data file's text.
            if (stored != std::u32string_view(expected) || answered != std::u32string_view(expected)) {
                // Every difference is counted, but only the first 20 are reported, to keep the
                // output short.
                if (++differing <= 20) {
                    ADD_FAILURE() << text::CodePointName(row.codePoint) << " " << NameOf(text) << " (entry " << entry << "): table \""
                                  << ToUtf8(stored) << "\", lookup \"" << ToUtf8(answered) << "\", data file \""
                                  << utf8::Encode(expected) << "\"";
                }
            }
            ++entry;
        }
    }
    EXPECT_EQ(entry, kEntryCount);
    EXPECT_EQ(differing, 0u) << "texts that differ";
}

// Each generator appends the rows of its block (the last, 2 rows) right
// behind those of the one before, starting with its block's first row.
TEST(WholeTable, GeneratorsAppendTheirBlocksInRowOrder) {
    const std::vector<readings::DataRow>& rows = DataFileRows();
    ASSERT_EQ(rows.size(), kRowCount);
    std::span<const ReadingGenerator> generators = AllReadingGenerators();
    ASSERT_EQ(generators.size(), kBlockCount);
    // Built with an empty generator list, the object starts with no entries, and the generators
    // are then run here one at a time.
    Service service(CreateRubydataWith(nullptr, {}), DestroyRubydata);
    const ReadingTable& table = *service->tableRecord;
    for (std::size_t n = 0; n < generators.size(); ++n) {
        std::uint32_t before = table.entryCount;
        // Before generator n runs, the table must hold exactly n full blocks of entries. For
        // example, n = 2 gives 2 * kRowsPerBlock * kTextsPerRow.
        ASSERT_EQ(before, kRowsPerBlock * kTextsPerRow * n);
        generators[n](*service);
        // The last block takes the remaining rows. With blocks of 100 and 20902 rows, for example,
        // generator 210 gets 20902 - 20900 = 2 rows.
        std::uint32_t blockRows = n + 1 < kBlockCount ? kRowsPerBlock : kRowCount - kRowsPerBlock * n;
        ASSERT_EQ(table.entryCount - before, blockRows * kTextsPerRow) << "generator " << n + 1;
        const readings::DataRow& first = rows[kRowsPerBlock * n];
        const readings::DataRow& last = rows[kRowsPerBlock * n + blockRows - 1];
        // A block's first entry is its first row's pinyin, and its last entry is its last row's
        // sort key, the final text appended for each row.
        EXPECT_EQ(table.entryStorage[before], WideString(first.texts.pinyin.c_str(), kUpToTerminator))
            << "generator " << n + 1 << " does not start with " << text::CodePointName(first.codePoint);
        std::u32string lastKey = readings::TextOf(last.texts, RowText::kSortKey);
        EXPECT_EQ(table.entryStorage[table.entryCount - 1], WideString(lastKey.c_str(), kUpToTerminator))
            << "generator " << n + 1 << " does not end with " << text::CodePointName(last.codePoint);
    }
    EXPECT_EQ(table.entryCount, kEntryCount);
}

TEST(WholeTable, Figures) {
    const std::vector<TableRow>& rows = AllRows();
    ASSERT_EQ(rows.size(), kRowCount);
    auto count = [&](auto predicate) { return CountRows(rows, predicate); };
    // Listed rows whose standard zhuyin is empty are excluded here; the syllabic nasal is counted
    // on its own below.
    auto listed = [](const TableRow& r) { return r.listedZhuyin() && !r.standardZhuyin.empty(); };

    EXPECT_EQ(count(readings_test::IsPlaceholder), 23u) << "placeholders";
    EXPECT_EQ(count([](const TableRow& r) { return !r.placeholder && r.zhuyin == r.standardZhuyin; }), 19941u)
        << "standard zhuyin";
    EXPECT_EQ(count([&](const TableRow& r) { return listed(r) && r.zhuyinToneless() == r.standardToneless(); }), 434u)
        << "zhuyin of another tone";
    EXPECT_EQ(count([&](const TableRow& r) {
                  return listed(r) && r.zhuyinToneless() != r.standardToneless() && !readings_test::IsTwoSyllableZhuyin(r);
              }),
              487u)
        << "zhuyin of another reading";
    EXPECT_EQ(count([&](const TableRow& r) { return listed(r) && readings_test::IsTwoSyllableZhuyin(r); }), 16u)
        << "zhuyin of two syllables";
    EXPECT_EQ(count([](const TableRow& r) {
                  // No zhuyin may hold an ASCII letter, placeholder rows included.
                  return r.zhuyin.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") !=
                         std::string::npos;
              }),
              0u)
        << "zhuyin in Latin letters";
    EXPECT_EQ(count([](const TableRow& r) { return !r.placeholder && r.standardZhuyin.empty(); }), 1u)
        << "syllabic nasal";
    EXPECT_EQ(count([](const TableRow& r) { return r.pinyin == "ň"; }), 1u) << "pinyin ň";

    std::set<std::string> syllables, keys;
    std::map<std::string, int> keyRows;
    for (const TableRow& row : rows) {
        // Placeholders' empty syllables are left out of the count.
        if (!row.placeholder) syllables.insert(row.syllable);
        keys.insert(row.sortKey);
        ++keyRows[row.sortKey];
    }
    EXPECT_EQ(syllables.size(), 408u) << "distinct toneless syllables";
    EXPECT_EQ(keys.size(), 10115u) << "distinct sort keys";
    // operator[] would insert a missing key with 0, so a key that is absent fails as 0 rather than
    // throwing.
    EXPECT_EQ(keyRows["YU4,12;"], 20) << "rows of the key YU4,12;";
    EXPECT_EQ(count(readings_test::BeginsWithMarkedLetter), 407u)
        << "pinyin beginning with a tone-marked letter";
    // Exactly one row has more than 39 strokes: U+9F98, with 51.
    EXPECT_EQ(count([](const TableRow& r) { return r.strokeCount > 39; }), 1u) << "rows over 39 strokes";
    EXPECT_EQ(readings_test::RowAt(0x9F98).strokes, "51") << "strokes of U+9F98";
}

// Pinyin letters with their capitals, base letters and tones, written out
// here apart from the tools' rules so that a fault in those rules shows.
struct Letter {
    std::string lower, upper, base;
    int tone;  // 0: no tone mark
};
const std::vector<Letter>& Letters() {
    // An immediately invoked lambda builds the list once.
    static const std::vector<Letter> letters = [] {
        std::vector<Letter> all = {
            {"ā", "Ā", "a", 1}, {"á", "Á", "a", 2}, {"ǎ", "Ǎ", "a", 3}, {"à", "À", "a", 4},
            {"ē", "Ē", "e", 1}, {"é", "É", "e", 2}, {"ě", "Ě", "e", 3}, {"è", "È", "e", 4},
            {"ī", "Ī", "i", 1}, {"í", "Í", "i", 2}, {"ǐ", "Ǐ", "i", 3}, {"ì", "Ì", "i", 4},
            {"ō", "Ō", "o", 1}, {"ó", "Ó", "o", 2}, {"ǒ", "Ǒ", "o", 3}, {"ò", "Ò", "o", 4},
            {"ū", "Ū", "u", 1}, {"ú", "Ú", "u", 2}, {"ǔ", "Ǔ", "u", 3}, {"ù", "Ù", "u", 4},
            {"ü", "Ü", "ü", 0}, {"ǘ", "Ǘ", "ü", 2}, {"ǚ", "Ǚ", "ü", 3}, {"ǜ", "Ǜ", "ü", 4},
            {"ň", "Ň", "n", 3},
        };
        // Plain letters a to z come after the marked ones; each is its own base letter and carries
        // no tone.
        for (char c = 'a'; c <= 'z'; ++c) all.push_back({std::string(1, c), std::string(1, c - 'a' + 'A'), std::string(1, c), 0});
        return all;
    }();
    return letters;
}

// The pinyin as letters; an empty result for a character outside them.
std::vector<const Letter*> Spell(const std::string& pinyin) {
    std::vector<const Letter*> letters;
    // Each position takes the last letter in the list whose lower form matches there. A marked
    // letter and a plain one never both match, because every marked letter starts with a byte of
    // 0x80 or above.
    for (std::size_t at = 0; at < pinyin.size();) {
        const Letter* found = nullptr;
        for (const Letter& letter : Letters()) {
            if (pinyin.compare(at, letter.lower.size(), letter.lower) == 0) found = &letter;
        }
        // One unknown character makes the whole pinyin unspelt.
        if (found == nullptr) return {};
        letters.push_back(found);
        at += found->lower.size();
    }
    return letters;
}

// Capitalisation, upper case and sort key follow from the pinyin and stroke
// count in every row (the placeholders' "none" included); only U+5462's key
// departs. No text holds a combining mark: every marked letter is precomposed.
TEST(WholeTable, TextsFollowThePinyin) {
    std::vector<char32_t> departingKeys;
    std::size_t unspelt = 0, capitalized = 0, upper = 0, combining = 0;
    for (const TableRow& row : AllRows()) {
        std::vector<const Letter*> letters = Spell(row.pinyin);
        if (letters.empty()) {
            ADD_FAILURE() << text::CodePointName(row.codePoint) << ": pinyin \"" << row.pinyin << "\" is not pinyin letters";
            ++unspelt;
            continue;
        }
        // The capitalised form is the first letter in upper case followed by the rest in lower
        // case: "ài" gives "Ài".
        std::string capital = letters[0]->upper, all, key;
        // The tone is 5 unless a letter carries a mark; if several do, the last one wins.
        int tone = 5;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            if (i > 0) capital += letters[i]->lower;
            all += letters[i]->upper;
            // Each base letter goes to upper case, with ü as V. For example, "lüè" with 10 strokes
            // gives "LVE", tone 4 and the tail "4,10;", which makes "LVE4,10;".
            key += letters[i]->base == "ü" ? "V" : std::string(1, static_cast<char>(letters[i]->base[0] - 'a' + 'A'));
            if (letters[i]->tone != 0) tone = letters[i]->tone;
        }
        char tail[16];
        // The stroke count is padded to two digits: 9 gives "09", 51 gives "51".
        std::snprintf(tail, sizeof tail, "%d,%02d;", tone, row.strokeCount);
        key += tail;
        capitalized += row.capitalized == capital ? 0 : 1;
        upper += row.upper == all ? 0 : 1;
        if (row.sortKey != key) departingKeys.push_back(row.codePoint);
        // The sort key is not scanned; only these four texts are.
        for (const std::string* text : {&row.pinyin, &row.capitalized, &row.upper, &row.zhuyin}) {
            // U+0300..U+036F in UTF-8: CC 80..BF or CD 80..AF.
            for (std::size_t i = 0; i + 1 < text->size(); ++i) {
                // Byte pairs overlap. A 0xCC or 0xCD byte never appears inside another character's
                // UTF-8, so a match is always a real combining mark.
                auto lead = static_cast<unsigned char>((*text)[i]), next = static_cast<unsigned char>((*text)[i + 1]);
                if ((lead == 0xCC && next >= 0x80 && next <= 0xBF) || (lead == 0xCD && next >= 0x80 && next <= 0xAF)) {
                    ++combining;
                }
            }
        }
    }
    EXPECT_EQ(unspelt, 0u);
    EXPECT_EQ(capitalized, 0u) << "rows whose capitalised pinyin does not follow the pinyin";
    EXPECT_EQ(upper, 0u) << "rows whose upper-case pinyin does not follow the pinyin";
    // The key must match the derived one in every row except U+5462.
    EXPECT_EQ(departingKeys, std::vector<char32_t>{0x5462}) << "rows whose key does not follow pinyin and strokes";
    EXPECT_EQ(combining, 0u) << "combining marks";
}

}  // namespace
