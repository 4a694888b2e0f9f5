// Writes the generator sources: one straight-line function per block of 100
// rows, and the ordered list of those functions; and, for the benchmarks, the
// table's texts as plain literals.
#pragma once

#include <string>
#include <vector>

#include "data_file.h"

namespace readings {

// The name of the generator of the block that starts at first ("AppendReadings4E00").
std::string GeneratorName(char32_t first);

// Each source names the command that wrote it in its first line.

// The source of the generators of one data file's rows.
std::string EmitGeneratorSource(const std::vector<DataRow>& rows, const std::string& command);

// The source of the list of every generator of the ranges, in row order.
// The ranges must cover the table contiguously from its first code point to
// its last, kBlockCount blocks; throws std::invalid_argument otherwise.
std::string EmitGeneratorList(const std::vector<CodeRange>& ranges, const std::string& command);

// The source of ReadingLiterals(): every text of the table as a UTF-32 literal,
// six a row in table order. The rows must run on from the first code point to the last;
// throws std::invalid_argument otherwise.
std::string EmitLiteralTable(const std::vector<DataRow>& rows, const std::string& command);

}  // namespace readings
