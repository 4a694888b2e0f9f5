/*
 * Keeps the reading table in storage from the host's W9Memory delegates. Entries are built in
 * place by copying, and growth copies every entry into a new block. CreateReadingTable must run
 * first and sets the record that the other functions take. ReleaseReadingTable undoes it.
 */
#include "service/reading_table.h"

#include <new>
#include <stdexcept>

#include "host/memory.h"

namespace {

void DestroyEntries(WideString* entries, std::uint32_t count) noexcept {
    for (std::uint32_t i = 0; i < count; ++i) entries[i].~WideString();
}

// Moves the table to a block for capacity entries by copying (the host's
// string offers no move); with extra, its copy goes right after the old
// entries, before they are destroyed, so extra may be one of them.
void ReplaceStorage(ReadingTable& table, std::uint32_t capacity, const WideString* extra) {
    // The 64-bit product keeps the byte count of a large capacity from wrapping before it reaches
    // the allocator.
    auto* block = static_cast<WideString*>(
        W9Memory::RTLCompatibleNewDelegate(std::uint64_t{capacity} * sizeof(WideString)));
    std::uint32_t made = 0;
    try {
        for (; made < table.entryCount; ++made) new (&block[made]) WideString(table.entryStorage[made]);
        if (extra != nullptr) {
            new (&block[made]) WideString(*extra);
            ++made;
        }
    } catch (...) {
        // made counts only the copies actually built, so exactly those are destroyed; the table
        // still owns its old block unchanged.
        DestroyEntries(block, made);
        W9Memory::RTLCompatibleDeleteDelegate(block);
        throw;
    }
    // The old entries go only after every copy has succeeded.
    DestroyEntries(table.entryStorage, table.entryCount);
    if (table.entryStorage != nullptr) W9Memory::RTLCompatibleDeleteDelegate(table.entryStorage);
    table.entryStorage = block;
    table.entryCapacity = capacity;
    table.entryCount = made;
}

}  // namespace

std::uint32_t GrownCapacity(std::uint32_t capacity, std::uint32_t count) {
    // Small tables jump to 8 and larger ones grow by half until one more entry fits: capacity 8
    // holding 8 gives 12, then 18. The 64-bit value lets the check below catch a result past 32
    // bits.
    std::uint64_t grown = capacity <= 3 ? 8 : capacity;
    while (grown < std::uint64_t{count} + 1) grown = grown * 3 / 2;
    if (grown > UINT32_MAX) throw std::length_error("reading table capacity exceeds 32 bits");
    return static_cast<std::uint32_t>(grown);
}

void CreateReadingTable(ReadingTable*& tableRecord) {
    if (tableRecord != nullptr) return;
    auto* record = static_cast<ReadingTable*>(W9Memory::RTLCompatibleNewDelegate(sizeof(ReadingTable)));
    tableRecord = new (record) ReadingTable{0, 0, nullptr};
    // If this throws, the empty record stays in tableRecord, so the caller must release it.
    ReserveTable(*tableRecord, kEntryCount);
}

void ReserveTable(ReadingTable& table, std::uint32_t n) {
    if (table.entryCapacity >= n) return;
    ReplaceStorage(table, n, nullptr);
}

void AppendTableString(ReadingTable& table, const WideString& text) {
    if (table.entryCount < table.entryCapacity) {
        // With room left, the copy is built in place, and the count rises only once it has
        // succeeded.
        new (&table.entryStorage[table.entryCount]) WideString(text);
        ++table.entryCount;
        return;
    }
    // When full, text is copied into the new block right after the moved entries.
    ReplaceStorage(table, GrownCapacity(table.entryCapacity, table.entryCount), &text);
}

void ReleaseReadingTable(ReadingTable*& tableRecord) noexcept {
    if (tableRecord == nullptr) return;
    DestroyEntries(tableRecord->entryStorage, tableRecord->entryCount);
    if (tableRecord->entryStorage != nullptr) W9Memory::RTLCompatibleDeleteDelegate(tableRecord->entryStorage);
    W9Memory::RTLCompatibleDeleteDelegate(tableRecord);
    // Nulling the pointer makes a second release do nothing.
    tableRecord = nullptr;
}
