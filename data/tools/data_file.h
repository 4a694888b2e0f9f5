// Reads and checks one reading-data file: one line per code point,
//   U+XXXX <ideograph> <pinyin> <strokes> [<zhuyin where it departs>]
//   U+XXXX <ideograph> none <strokes>                       (no reading)
//   U+XXXX <ideograph> e0 | e1 | e2 | e3 | e4 | e5           (row given whole)
// with "#" comment lines and blank lines: UTF-8 without a byte-order mark,
// lines ending in LF alone, no trailing white space, the fields of a row
// separated by one space; at most 10,000 lines of 4,096 bytes.
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "reading_rules.h"
#include "service/table_shape.h"

namespace readings {

struct DataRow {
    char32_t codePoint;
    RowTexts texts;
};

// The code points a data file must hold, first to last inclusive.
struct CodeRange {
    char32_t first;
    char32_t last;
};

// Every problem of a file, each as "path:line: message".
class DataFileError : public std::runtime_error {
public:
    explicit DataFileError(std::vector<std::string> messages);
    const std::vector<std::string>& messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};

// The rows of the file, all six texts each; throws DataFileError for what is
// wrong in the file, std::invalid_argument for a range RangeError refuses.
// A std::system_error that in's buffer throws is reported as a read error,
// with its reason, at the line being read.
std::vector<DataRow> ReadDataFile(std::istream& in, const std::string& path, CodeRange range);

// Text from outside (a field of a file, an argument) as a message quotes it:
// in quotes, shown by the rule of text::Shown, and cut with an ellipsis when
// long.
std::string Quoted(std::string_view text);

// Checks a range that a data file may cover: it lies in the table, starts on
// a generator's block and is whole blocks, but for the table's last block.
std::optional<std::string> RangeError(CodeRange range);
// Throws std::invalid_argument("bad range ...") for a range RangeError refuses.
void CheckRange(CodeRange range);

}  // namespace readings
