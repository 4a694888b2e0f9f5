// The growable array of WideString entries that a reading service object owns.
#pragma once

#include <cstdint>

#include "host/wide_string.h"
#include "service/table_shape.h"

struct ReadingTable {
    std::uint32_t entryCapacity;
    std::uint32_t entryCount;
    WideString* entryStorage;  // null until the first reservation
};

// Creates the record with room for kEntryCount entries, unless
// tableRecord is already set. When the reservation fails the empty record
// stays in tableRecord.
void CreateReadingTable(ReadingTable*& tableRecord);

// Gives the table storage for exactly n entries when it has room for fewer.
void ReserveTable(ReadingTable& table, std::uint32_t n);

// Appends a copy of text, growing a full table; on failure the table is as it was.
void AppendTableString(ReadingTable& table, const WideString& text);

// Destroys the entries, gives back the storage and the record, and nulls tableRecord.
void ReleaseReadingTable(ReadingTable*& tableRecord) noexcept;

// The capacity a full table grows to when one more entry is appended.
std::uint32_t GrownCapacity(std::uint32_t capacity, std::uint32_t count);
