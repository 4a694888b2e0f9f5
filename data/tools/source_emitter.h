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

// The source of the generators of one data file's rows.
std::string EmitGeneratorSource(const std::vector<DataRow>& rows, const std::string& origin);

// The source of the list of every generator of the ranges, in row order.
// The ranges must run contiguously from U+4E00; throws std::invalid_argument otherwise.
std::string EmitGeneratorList(const std::vector<CodeRange>& ranges);

// The source of ReadingLiterals(): every text of the table as a UTF-32 literal,
// six a row in table order. The rows must run on from U+4E00 to U+9FA5;
// throws std::invalid_argument otherwise.
std::string EmitLiteralTable(const std::vector<DataRow>& rows);

}  // namespace readings
