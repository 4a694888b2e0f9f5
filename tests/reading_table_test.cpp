/*
 * Checks the growable table of host wide strings: how appending to a full table picks a new
 * capacity, how reserving works, and what is left when an allocation or a string copy fails part
 * way. Each test builds its own table record in host memory through a fixture that fills it to a
 * chosen capacity. The fixture then releases it and checks that no block counted by the host
 * remains. Failures are injected by count, as the nth allocation or string construction, so a test
 * can walk every step of a growth in turn.
 */
#include "service/reading_table.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "host/memory.h"
#include "host/test_controls.h"
#include "host/wide_string_text.h"
#include "host_string_printers.h"

namespace {

// Odd indexes get a long tail and so own heap blocks, so a lost or doubled copy of those entries
// shows in the block counts. The length -1 means the text is read to its terminator.
WideString Text(std::uint32_t i) {
    std::string text = "entry " + std::to_string(i);
    if (i % 2 == 1) text += " with a text too long to be kept inline";  // some entries own heap blocks
    return WideString(text.c_str(), -1);
}

// The expected text as UTF-32 units, the form in which string events carry it.
std::u32string Units(std::uint32_t i) { return std::u32string(View(Text(i))); }

// A table record of its own, released when the test ends.
class TableFixture : public ::testing::Test {
protected:
    // blocksBefore is taken when the fixture is constructed, before the test body runs. Any block
    // left by the test or by a failed attempt therefore makes the final count differ.
    void TearDown() override {
        if (record != nullptr) ReleaseReadingTable(record);
        EXPECT_EQ(host_test::LiveBlocks(), blocksBefore);
    }

    ReadingTable& FullTable(std::uint32_t capacity) {
        // The record comes from raw host memory, so it is given an empty value with no storage
        // before ReserveTable reads it.
        record = static_cast<ReadingTable*>(W9Memory::RTLCompatibleNewDelegate(sizeof(ReadingTable)));
        *record = ReadingTable{0, 0, nullptr};
        // Reserving first lets the appends fit exactly, so the table ends with count equal to
        // capacity and the next append has to grow.
        ReserveTable(*record, capacity);
        for (std::uint32_t i = 0; i < capacity; ++i) AppendTableString(*record, Text(i));
        return *record;
    }

    // The ASSERT ends the helper before it could index past a wrong count.
    void ExpectTexts(const ReadingTable& table, std::uint32_t count) {
        ASSERT_EQ(table.entryCount, count);
        for (std::uint32_t i = 0; i < count; ++i) EXPECT_EQ(table.entryStorage[i], Text(i)) << "entry " << i;
    }

    std::uint64_t blocksBefore = host_test::LiveBlocks();
    ReadingTable* record = nullptr;
    host_test::FailureScope failures;
};

TEST_F(TableFixture, FullTableGrowsByTheGrowthRule) {
    // Pairs of full capacity and the capacity after one more append. From 4 upwards the new
    // capacity is the old plus half of it rounded down (27 gives 40), while 0, 1 and 3 all give 8.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{0, 8}, {1, 8}, {3, 8}, {4, 6}, {5, 7}, {8, 12}, {27, 40}};
    for (auto [capacity, grown] : cases) {
        SCOPED_TRACE(capacity);
        ReadingTable& table = FullTable(capacity);
        AppendTableString(table, Text(capacity));
        EXPECT_EQ(table.entryCapacity, grown);
        ExpectTexts(table, capacity + 1);
        ReleaseReadingTable(record);
    }
    // Under that pattern a capacity of 0xC0000000 would grow past 32 bits, and GrownCapacity must
    // report a length error rather than wrap.
    EXPECT_THROW(GrownCapacity(0xC0000000u, 0xC0000000u), std::length_error);
}

TEST_F(TableFixture, ReserveWithinCapacityChangesNothing) {
    ReadingTable& table = FullTable(5);
    WideString* storage = table.entryStorage;
    // Requests at or below the capacity, zero included, keep both the capacity and the storage
    // pointer.
    for (std::uint32_t n : {0u, 3u, 5u}) {
        ReserveTable(table, n);
        EXPECT_EQ(table.entryCapacity, 5u);
        EXPECT_EQ(table.entryStorage, storage);
    }
    // A larger request sets the capacity to exactly the amount asked, not to the growth rule's 7.
    ReserveTable(table, 9);
    EXPECT_EQ(table.entryCapacity, 9u);
    ExpectTexts(table, 5);
}

TEST_F(TableFixture, AppendingOwnEntryToFullTableAppendsItsText) {
    ReadingTable& table = FullTable(4);
    // The argument refers into the very storage that growth replaces, so its text has to be copied
    // before the old entries are destroyed. Capacity 4 grows to 6, as the rule gives.
    AppendTableString(table, table.entryStorage[1]);
    EXPECT_EQ(table.entryCapacity, 6u);
    ASSERT_EQ(table.entryCount, 5u);
    EXPECT_EQ(table.entryStorage[4], Text(1));
}

// Both replacements of storage copy the old entries in ascending order (the
// appended string right after them), then destroy them in ascending order.
// The stand-in shows the destruction of long texts only: the odd entries.
TEST_F(TableFixture, ReplacementCopiesThenDestroysInAscendingOrder) {
    using host_test::StringEvent;
    // copies is the number of copies a replacement makes: growth copies the 8 old entries and the
    // appended one, reserve only the 8 old ones.
    struct Replacement {
        const char* name;
        void (*replace)(ReadingTable& table);
        std::uint32_t copies;
    };
    const Replacement replacements[] = {
        {"growth", [](ReadingTable& table) { AppendTableString(table, Text(8)); }, 9},
        {"reserve", [](ReadingTable& table) { ReserveTable(table, 20); }, 8},
    };
    for (const Replacement& replacement : replacements) {
        SCOPED_TRACE(replacement.name);
        std::vector<StringEvent> expected;
        for (std::uint32_t i = 0; i < replacement.copies; ++i) expected.push_back({StringEvent::kCopy, Units(i)});
        // Destructions are expected for entries 1, 3, 5 and 7 only, the entries with long texts.
        for (std::uint32_t i = 1; i < 8; i += 2) expected.push_back({StringEvent::kDestruction, Units(i)});
        ReadingTable& table = FullTable(8);
        // Recording starts after FullTable, so filling the table adds no events.
        host_test::RecordStringEvents();
        replacement.replace(table);
        EXPECT_EQ(host_test::TakeStringEvents(), expected);
        ExpectTexts(table, replacement.copies);
        ReleaseReadingTable(record);
    }
}

TEST_F(TableFixture, FailedGrowthLeavesTheTableAsItWas) {
    // Each copy of the growth in turn: the four old entries, then the appended one.
    for (std::uint64_t failAt = 1; failAt <= 5; ++failAt) {
        SCOPED_TRACE(failAt);
        ReadingTable& table = FullTable(4);
        WideString* storage = table.entryStorage;
        WideString appended = Text(5);
        std::uint64_t blocks = host_test::LiveBlocks();
        host_test::FailString(failAt);
        EXPECT_THROW(AppendTableString(table, appended), std::bad_alloc);
        host_test::DisarmFailures();
        // The table keeps its capacity, storage and texts. Every block of the attempt, the new
        // storage and any partial copies included, has to be freed.
        EXPECT_EQ(table.entryCapacity, 4u);
        EXPECT_EQ(table.entryStorage, storage);
        ExpectTexts(table, 4);
        EXPECT_EQ(host_test::LiveBlocks(), blocks) << "a block of the attempt stayed allocated";
        ReleaseReadingTable(record);
    }
    ReadingTable& table = FullTable(4);
    // The first allocation of a reserve is its new storage, so failing it must leave the old table
    // in place.
    host_test::FailAllocation(1);
    EXPECT_THROW(ReserveTable(table, 10), std::bad_alloc);
    EXPECT_EQ(table.entryCapacity, 4u);
    ExpectTexts(table, 4);
}

TEST_F(TableFixture, FailedInPlaceCopyLeavesTheCount) {
    ReadingTable& table = FullTable(2);
    // Reserving 3 leaves room for one append, so the append copies in place without growth and its
    // only string construction is the copy that fails.
    ReserveTable(table, 3);
    host_test::FailString(1);
    EXPECT_THROW(AppendTableString(table, table.entryStorage[0]), std::bad_alloc);
    ExpectTexts(table, 2);
}

TEST_F(TableFixture, CreateReservesTheWholeTableOnce) {
    CreateReadingTable(record);
    ASSERT_NE(record, nullptr);
    ReadingTable* first = record;
    WideString* storage = record->entryStorage;
    // 125412 is six texts for each of the 20902 code points from U+4E00 through U+9FA5.
    EXPECT_EQ(record->entryCapacity, kEntryCount);
    EXPECT_EQ(kEntryCount, 125412u);
    EXPECT_EQ(record->entryCount, 0u);
    // A second call with a record already present neither replaces it nor reserves again.
    CreateReadingTable(record);
    EXPECT_EQ(record, first);
    EXPECT_EQ(record->entryStorage, storage);
}

TEST_F(TableFixture, CreateThatCannotReserveKeepsTheEmptyRecord) {
    // The first allocation, the record, succeeds and the second, its storage, fails. The record
    // stays, empty and without storage, for the caller to release.
    host_test::FailAllocation(2);
    EXPECT_THROW(CreateReadingTable(record), std::bad_alloc);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->entryCapacity, 0u);
    EXPECT_EQ(record->entryStorage, nullptr);
    ReleaseReadingTable(record);
    // When the record's own allocation fails, the pointer comes back null.
    host_test::FailAllocation(1);
    EXPECT_THROW(CreateReadingTable(record), std::bad_alloc);
    EXPECT_EQ(record, nullptr);
}

}  // namespace
