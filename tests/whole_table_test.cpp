// Figures of the complete table, U+4E00..U+9FA5.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <span>

#include "host/test_controls.h"
#include "host/wide_string_text.h"
#include "reading_rules.h"
#include "service/rubydata.h"
#include "table_rows.h"
#include "utf8.h"

namespace {

using readings_test::AllRows;
using readings_test::CountRows;
using readings_test::TableRow;

TEST(WholeTable, EveryEntryIsReservedOnceAndFilled) {
    std::uint64_t allocations = host_test::AllocationCount();
    std::unique_ptr<IKxUnknown, void (*)(IKxUnknown*)> object(CreateRubydata(nullptr), DestroyRubydata);
    // The object, the record and the reserved storage: no text needs a block
    // of its own and the storage is never replaced.
    EXPECT_EQ(host_test::AllocationCount() - allocations, 3u);
    auto* service = static_cast<Rubydata*>(object.get());
    const ReadingTable& table = *service->tableRecord;
    EXPECT_EQ(table.entryCount, 125412u);
    EXPECT_EQ(table.entryCapacity, 125412u);
    EXPECT_EQ(table.entryStorage[125410], std::u32string_view(U"26"));
    EXPECT_EQ(table.entryStorage[125411], std::u32string_view(U"YU4,26;"));
    std::uint32_t last = 0x9FA5;
    EXPECT_EQ(service->GetStrokeCount(last), table.entryStorage[125410]);
    EXPECT_EQ(service->GetSortKey(last), table.entryStorage[125411]);
}

TEST(WholeTable, Figures) {
    const std::vector<TableRow>& rows = AllRows();
    ASSERT_EQ(rows.size(), 20902u);
    auto count = [&](auto predicate) { return CountRows(rows, predicate); };
    auto listed = [](const TableRow& r) { return r.listedZhuyin() && !r.standardZhuyin.empty(); };

    EXPECT_EQ(count(readings_test::IsPlaceholder), 23u);
    EXPECT_EQ(count([](const TableRow& r) { return !r.placeholder && r.zhuyin == r.standardZhuyin; }), 19941u);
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
                  return r.zhuyin.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") !=
                         std::string::npos;
              }),
              0u)
        << "zhuyin in Latin letters";
    EXPECT_EQ(count([](const TableRow& r) { return !r.placeholder && r.standardZhuyin.empty(); }), 1u)
        << "syllabic nasal";
    EXPECT_EQ(count([](const TableRow& r) { return r.pinyin == "ň"; }), 1u);

    std::set<std::string> syllables, keys;
    std::map<std::string, int> keyRows;
    for (const TableRow& row : rows) {
        if (!row.placeholder) syllables.insert(row.syllable);
        keys.insert(row.sortKey);
        ++keyRows[row.sortKey];
    }
    EXPECT_EQ(syllables.size(), 408u);
    EXPECT_EQ(keys.size(), 10115u);
    EXPECT_EQ(keyRows["YU4,12;"], 20);
    EXPECT_EQ(count(readings_test::BeginsWithMarkedLetter), 407u)
        << "pinyin beginning with a tone-marked letter";
    EXPECT_EQ(count([](const TableRow& r) { return r.strokeCount > 39; }), 1u);
    EXPECT_EQ(readings_test::RowAt(0x9F98).strokes, "51");
}

// 210 generators, each appending the rows of its block of 100 code points
// (the last, 2) right behind those of the one before.
TEST(WholeTable, GeneratorsAppendTheirBlocksInRowOrder) {
    std::span<const ReadingGenerator> generators = AllReadingGenerators();
    ASSERT_EQ(generators.size(), 210u);
    std::unique_ptr<Rubydata, void (*)(IKxUnknown*)> service(CreateRubydataWith(nullptr, {}), DestroyRubydata);
    const ReadingTable& table = *service->tableRecord;
    for (std::size_t n = 0; n < generators.size(); ++n) {
        std::uint32_t before = table.entryCount;
        ASSERT_EQ(before, 600 * n);
        generators[n](*service);
        ASSERT_EQ(table.entryCount - before, n + 1 < generators.size() ? 600u : 12u) << "generator " << n + 1;
        char32_t first = static_cast<char32_t>(0x4E00 + 100 * n);
        EXPECT_EQ(ToUtf8(table.entryStorage[before]), readings_test::RowAt(first).pinyin) << "generator " << n + 1;
    }
    EXPECT_EQ(table.entryCount, 125412u);
}

// Only one row's key departs from what its pinyin and stroke count give.
TEST(WholeTable, OneSortKeyDeparts) {
    std::vector<char32_t> departing;
    for (const TableRow& row : AllRows()) {
        std::u32string pinyin = readings::DecodeUtf8(row.pinyin).value_or(U"");
        if (row.sortKey != readings::SortKey(pinyin, row.strokeCount)) departing.push_back(row.codePoint);
    }
    EXPECT_EQ(departing, std::vector<char32_t>{0x5462});
}

}  // namespace
