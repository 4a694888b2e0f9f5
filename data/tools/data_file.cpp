#include "data_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include "text/shown.h"
#include "text/utf8.h"

namespace readings {

using text::CodePointName;

namespace {

// Longer than any line a data file holds: a file without line ends (such as
// /dev/zero) is refused at its first line instead of read whole.
constexpr std::size_t kMaxLineBytes = 4096;
// Far more lines than a data file holds (one a code point): endless short
// lines are refused here instead of kept in memory.
constexpr std::size_t kMaxLines = 10000;
// Characters of a field a message quotes before it cuts the rest.
constexpr std::size_t kQuotedCharacters = 32;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How a line ended: kNone where there was no line, at the end of the file;
// kOpen where the file ended without a line end or the line grew too long.
enum class Ending { kNone, kOpen, kLf, kCrLf, kCr };

// The next line of in, without its line end, into line. The file's first
// line end tells whether its lines end in CR (crEnds): then CR, LF and CR LF
// each end a line, a CR LF read as a CR; else a CR stays in its line but
// before LF or at the end of the file. A line stops growing once it is longer
// than kMaxLineBytes. Reads the buffer itself, so that a read error reaches
// the caller as the exception the buffer throws, not as the end of the file.
Ending NextLine(std::streambuf& in, std::string& line, std::optional<bool>& crEnds) {
    using Traits = std::streambuf::traits_type;
    line.clear();
    for (auto c = in.sbumpc(); c != Traits::eof(); c = in.sbumpc()) {
        if (c == '\n') {
            crEnds = crEnds.value_or(false);
            return Ending::kLf;
        }
        if (c == '\r') {
            auto next = in.sgetc();
            if (!crEnds && next != Traits::eof()) crEnds = next != '\n';
            if (next == '\n') {
                in.sbumpc();
                return crEnds == true ? Ending::kCr : Ending::kCrLf;
            }
            if (crEnds == true || next == Traits::eof()) return Ending::kCr;
        }
        line += Traits::to_char_type(c);
        if (line.size() > kMaxLineBytes) return Ending::kOpen;
    }
    return line.empty() ? Ending::kNone : Ending::kOpen;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        std::size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next == std::string_view::npos ? next : next - at));
        if (next == std::string_view::npos) return parts;
        at = next + separator.size();
    }
}

// White space of any kind, which an editor shows as a space or not at all:
// the spaces of general category Zs, tab, line tabulation and form feed.
constexpr std::u32string_view kWhiteSpace =
    U" \u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A\u202F\u205F\u3000\t\v\f";

// The runs of white space in a line, each as its first byte and the byte past it.
using Runs = std::vector<std::pair<std::size_t, std::size_t>>;
Runs WhiteSpaceRuns(std::string_view line) {
    Runs runs;
    for (std::size_t at = 0, length; at < line.size(); at += length) {
        utf8::Step step = utf8::NextStep(line.substr(at));
        length = step.length;
        if (!step.readable || kWhiteSpace.find(step.codePoint) == std::u32string_view::npos) continue;
        if (runs.empty() || runs.back().second != at) runs.emplace_back(at, at);
        runs.back().second = at + length;
    }
    return runs;
}

// What is wrong with the spacing of a row, whose fields are separated by one
// space each: a tab, white space before the code point, a doubled space, or
// white space other than a space between fields.
std::optional<std::string> SpacingSlip(std::string_view line, const Runs& runs) {
    for (auto [first, end] : runs) {
        std::string_view run = line.substr(first, end - first);
        bool spaces = run.find_first_not_of(' ') == std::string_view::npos;
        if (run == " " && first > 0) continue;
        if (run.find('\t') != std::string_view::npos) return "a tab: fields are separated by one space";
        if (first == 0 && spaces) return "a leading space: a line starts with its code point";
        if (first == 0) return "leading white space " + Quoted(run) + ": a line starts with its code point";
        if (spaces) return "a doubled space: fields are separated by one space";
        return "white space " + Quoted(run) + (run.find(' ') == std::string_view::npos ? " in place of" : " beside") +
               " a space: fields are separated by one space";
    }
    return std::nullopt;
}

[[noreturn]] void Fail(const std::string& message) { throw std::invalid_argument(message); }

// The code point a field starts with, spelled as CodePointName writes it
// ("U+" and upper-case hex), and the length of that spelling: 0 for none.
std::pair<char32_t, std::size_t> LeadingCodePoint(std::string_view field) {
    unsigned value = 0;
    std::size_t length = 0;
    if (field.starts_with("U+")) {
        length = std::from_chars(field.data() + 2, field.data() + field.size(), value, 16).ptr - field.data();
    }
    if (field.substr(0, length) != CodePointName(value)) return {0, 0};
    return {value, length};
}

// The code point that places the line whose first field this is: also where
// something other than a space follows it, or its case is the one slip, so
// that the line still takes its place among the rows.
std::optional<char32_t> PlacingCodePoint(std::string_view field) {
    if (auto [value, length] = LeadingCodePoint(field); length > 0) return value;
    std::string upper(field);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return std::toupper(c); });
    auto [value, length] = LeadingCodePoint(upper);
    if (length == 0 || length < upper.size()) return std::nullopt;
    return value;
}

// "U+4E05" for one code point, "U+4E05..U+4E07" for more.
std::string Span(char32_t first, char32_t last) {
    return CodePointName(first) + (last > first ? ".." + CodePointName(last) : "");
}

int Strokes(std::string_view text) {
    std::optional<int> strokes = ParseStrokes(text);
    if (!strokes) Fail("stroke count " + Quoted(text) + " is not a number from 1 to 51 without a leading zero");
    return *strokes;
}

// A text checked by the rule of its kind, named in the message.
std::u32string Checked(std::string_view text, const char* field,
                       std::optional<std::string> (*error)(std::u32string_view)) {
    std::optional<std::u32string> decoded = utf8::Decode(text);
    if (!decoded) Fail(std::string(field) + " " + Quoted(text) + " is not valid UTF-8");
    if (auto slip = error(*decoded)) Fail(std::string(field) + " " + Quoted(text) + ": " + *slip);
    return *decoded;
}

RowTexts ParseCompactRow(std::string_view rest) {
    std::vector<std::string_view> fields = Split(rest, " ");
    if (fields.size() < 2 || fields.size() > 3) {
        Fail("expected <pinyin> <strokes> [<zhuyin>] after the ideograph, found " + Quoted(rest));
    }
    int strokes = Strokes(fields[1]);
    if (fields[0] == "none") {
        if (fields.size() == 3) Fail("a row without a reading holds no zhuyin, found " + Quoted(fields[2]));
        return PlaceholderRow(strokes);
    }
    std::u32string pinyin = Checked(fields[0], "pinyin", PinyinError);
    std::optional<std::u32string> standard = StandardZhuyin(pinyin);
    if (fields.size() == 2) {
        if (!standard) Fail("pinyin " + Quoted(fields[0]) + " has no standard zhuyin: list its zhuyin");
        return ReadingRow(pinyin, strokes, std::nullopt);
    }
    std::u32string zhuyin = Checked(fields[2], "zhuyin", ZhuyinError);
    if (zhuyin == standard) Fail("listed zhuyin " + Quoted(fields[2]) + " is the standard rendering: leave it out");
    return ReadingRow(pinyin, strokes, zhuyin);
}

// Each entry is checked for the form of its kind, not against the others:
// a row is given whole where they depart from the rules.
RowTexts ParseWholeRow(std::string_view rest) {
    std::vector<std::string_view> entries = Split(rest, " | ");
    if (entries.size() != 6) Fail("a row given whole has six entries separated by \" | \", found " + Quoted(rest));
    RowTexts row{Checked(entries[0], "pinyin", PinyinError),
                 Checked(entries[1], "capitalised pinyin", CapitalizedPinyinError),
                 Checked(entries[2], "upper-case pinyin", UpperPinyinError),
                 Checked(entries[3], "zhuyin", ZhuyinError),
                 std::string(entries[4]),
                 std::string(entries[5])};
    int strokes = Strokes(entries[4]);
    if (auto error = SortKeyError(row.sortKey)) Fail("sort key " + Quoted(row.sortKey) + ": " + *error);
    RowTexts ruled = ReadingRow(row.pinyin, strokes, row.zhuyin);
    if (row.capitalized == ruled.capitalized && row.upper == ruled.upper && row.sortKey == ruled.sortKey) {
        std::string compact = std::string(entries[0]) + " " + std::string(entries[4]);
        if (row.zhuyin != StandardZhuyin(row.pinyin)) compact += " " + std::string(entries[3]);
        Fail("row follows the rules: write it as " + Quoted(compact));
    }
    return row;
}

// The row of one line, whatever code point it names; throws
// std::invalid_argument with the message.
DataRow ParseRow(std::string_view line) {
    std::vector<std::string_view> fields = Split(line, " ");
    if (fields.size() < 3) Fail("expected \"U+XXXX <ideograph> <pinyin> <strokes> [<zhuyin>]\", found " + Quoted(line));
    auto [codePoint, length] = LeadingCodePoint(fields[0]);
    if (length == 0) Fail("a line starts with its code point as U+XXXX in upper-case hex, found " + Quoted(fields[0]));
    if (std::string_view next = fields[0].substr(length); !next.empty()) {
        Fail(Quoted(next.substr(0, utf8::NextStep(next).length)) +
             " in place of a space after the code point: fields are separated by one space");
    }
    if (fields[1] != utf8::Encode(std::u32string(1, codePoint))) {
        Fail("the ideograph " + Quoted(fields[1]) + " is not the character " + CodePointName(codePoint));
    }
    std::string_view rest = line.substr(fields[0].size() + fields[1].size() + 2);
    return {codePoint, rest.find('|') != std::string_view::npos ? ParseWholeRow(rest) : ParseCompactRow(rest)};
}

// A row's line as read: the code point it names, if it names one, its row or
// what is wrong with it, and whether it stands in place among the others.
struct RowLine {
    std::size_t number;
    std::optional<char32_t> codePoint;
    std::optional<DataRow> row;
    std::string error;
    bool inPlace = false;
};

// Marks the lines that stand in place: the longest run of lines naming code
// points of the range that rise, earlier lines preferred; false where no line
// names one. heads[k] starts the run of k + 1 found so far, walking back, whose
// first code point is highest.
bool MarkInPlace(std::vector<RowLine>& lines, CodeRange range) {
    std::vector<std::size_t> heads, next(lines.size(), lines.size());  // lines.size(): none
    for (std::size_t i = lines.size(); i-- > 0;) {
        std::optional<char32_t> c = lines[i].codePoint;
        if (!c || *c < range.first || *c > range.last) continue;
        auto at = std::partition_point(heads.begin(), heads.end(), [&](auto h) { return *lines[h].codePoint > *c; });
        if (at != heads.begin()) next[i] = at[-1];
        if (at == heads.end()) heads.push_back(i); else *at = i;
    }
    if (heads.empty()) return false;
    for (std::size_t i = heads.back(); i < lines.size(); i = next[i]) lines[i].inPlace = true;
    return true;
}

}  // namespace

std::string Quoted(std::string_view text) {
    std::size_t end = 0;
    for (std::size_t shown = 0; shown < kQuotedCharacters && end < text.size(); ++shown) {
        end += utf8::NextStep(text.substr(end)).length;
    }
    return "\"" + text::Shown(text.substr(0, end)) + (end < text.size() ? "…\"" : "\"");
}

DataFileError::DataFileError(std::vector<std::string> messages)
    : std::runtime_error(messages.empty() ? "bad data file" : messages.front()), messages_(std::move(messages)) {}

std::optional<std::string> RangeError(CodeRange range) {
    std::string span = CodePointName(range.first) + ".." + CodePointName(range.last);
    std::string blocks = " of " + std::to_string(kRowsPerBlock) + " code points";
    if (range.first < kFirstCodePoint || range.last > kLastCodePoint || range.first > range.last) {
        return span + " is not within " + CodePointName(kFirstCodePoint) + ".." + CodePointName(kLastCodePoint);
    }
    if ((range.first - kFirstCodePoint) % kRowsPerBlock != 0) return span + " does not start on a block" + blocks;
    if ((range.last - range.first + 1) % kRowsPerBlock == 0 || range.last == kLastCodePoint) return std::nullopt;
    return span + " is not whole blocks" + blocks;
}

void CheckRange(CodeRange range) {
    if (auto error = RangeError(range)) throw std::invalid_argument("bad range " + *error);
}

std::vector<DataRow> ReadDataFile(std::istream& in, const std::string& path, CodeRange range) {
    const std::string shownPath = text::Shown(path);
    std::multimap<std::size_t, std::string> errors;  // by line, those of a line in the order found
    auto report = [&](std::size_t lineNumber, const std::string& message) { errors.emplace(lineNumber, message); };
    // A slip of the editor that would spoil every later line (a byte-order
    // mark, CR LF line ends, trailing white space) is reported once, where it
    // first occurs, and read past.
    std::set<std::string> slips;
    auto reportOnce = [&](std::size_t n, const std::string& slip) { if (slips.insert(slip).second) report(n, slip); };
    CheckRange(range);

    std::vector<RowLine> lines;
    std::string line;
    std::size_t lineNumber = 0;
    std::optional<bool> crEnds;
    Ending ending = Ending::kOpen;  // kNone once the file is read to its end
    try {
        while ((ending = NextLine(*in.rdbuf(), line, crEnds)) != Ending::kNone) {
            ++lineNumber;
            if (line.size() > kMaxLineBytes) {
                report(lineNumber, "line longer than " + std::to_string(kMaxLineBytes) + " bytes");
                break;
            }
            if (lineNumber > kMaxLines) {
                report(lineNumber, "more than " + std::to_string(kMaxLines) +
                                       " lines: a data file holds one line per code point");
                break;
            }
            if (ending == Ending::kCr) reportOnce(lineNumber, "the line ends in CR: data files end their lines in LF alone");
            if (lineNumber == 1 && line.starts_with(kByteOrderMark)) {
                report(lineNumber, "the file starts with a byte-order mark: data files are UTF-8 without one");
                line.erase(0, kByteOrderMark.size());
            }
            if (ending == Ending::kCrLf) reportOnce(lineNumber, "the line ends in CR LF: data files end their lines in LF alone");
            Runs runs = WhiteSpaceRuns(line);
            if (!runs.empty() && runs.back().second == line.size()) {
                if (runs.back().first > 0) reportOnce(lineNumber, "trailing white space");
                else report(lineNumber, "a blank line holds white space " + Quoted(line));
                line.erase(runs.back().first);
                runs.pop_back();
            }
            if (line.empty() || line.front() == '#') continue;
            // Spacing slips are named as such: left to the fields, they would
            // read as a fault of whichever field they shift.
            std::string_view first = std::string_view(line).substr(0, runs.empty() ? line.size() : runs[0].first);
            lines.push_back({lineNumber, PlacingCodePoint(first), std::nullopt, SpacingSlip(line, runs).value_or("")});
            try {
                if (lines.back().error.empty()) lines.back().row = ParseRow(line);
            } catch (const std::invalid_argument& error) {
                lines.back().error = error.what();
            }
        }
    } catch (const std::system_error& error) {
        report(lineNumber + 1, "cannot read: " + error.code().message());
    }

    // Each row is read against the code point it names, so that a missing,
    // doubled or stray line is named once and the rows after it keep their
    // place. A line out of place where a row is missing stands for that row.
    bool placed = MarkInPlace(lines, range);
    std::map<char32_t, std::size_t> lineOf;  // of each code point named: the line in place, else the first
    for (const RowLine& read : lines) {
        if (auto c = read.codePoint; c && (read.inPlace || !lineOf.contains(*c))) lineOf[*c] = read.number;
    }
    const std::string rangeSpan = Span(range.first, range.last);
    const bool wrongRange = !placed && !lineOf.empty();
    if (wrongRange) {
        // A file read against the wrong range: one message, not one a row.
        auto first = std::find_if(lines.begin(), lines.end(), [](const RowLine& read) { return read.codePoint; });
        report(first->number, "no row in the range " + rangeSpan + ": the rows name " +
                                  Span(lineOf.begin()->first, lineOf.rbegin()->first));
        lines.clear();
    }
    std::vector<DataRow> rows;
    char32_t expected = range.first;
    std::optional<char32_t> misplaced;  // the code point of the line before, when it is out of place
    for (const RowLine& read : lines) {
        std::optional<char32_t> c = read.codePoint;
        bool blockGoesOn = c && misplaced == *c - 1;
        misplaced = read.inPlace ? std::nullopt : c;
        bool outside = c && (*c < range.first || *c > range.last);
        std::string message = read.error;
        if (read.inPlace) {
            // The code points before it that no line names, a message a run.
            for (char32_t first = expected, end; first < *c; first = end + 1) {
                for (end = first; end < *c && !lineOf.contains(end); ++end) {}
                if (end > first) report(read.number, "no row for " + Span(first, end - 1));
            }
            expected = *c + 1;
        } else if (expected <= range.last && !lineOf.contains(expected)) {
            if (c) message = "expected " + CodePointName(expected) + ", found " + CodePointName(*c);
            if (outside) message += ", outside the range " + rangeSpan;
            ++expected;
        } else if (blockGoesOn) {
            continue;  // a block of rows out of place is named at its first
        } else if (outside) {
            message = CodePointName(*c) + " is outside the range " + rangeSpan;
        } else if (c && lineOf[*c] != read.number) {
            message = CodePointName(*c) + " twice, here and at line " + std::to_string(lineOf[*c]);
        } else if (c) {
            message = CodePointName(*c) + " out of order";
            if (expected > range.first) message += ", after " + CodePointName(expected - 1);
        }
        if (!message.empty()) report(read.number, message);
        else rows.push_back(*read.row);
    }
    // Rows missing at the end are named whatever else is wrong; not where the
    // rest went unread, nor where a line names them or stands in for them.
    while (expected <= range.last && lineOf.contains(expected)) ++expected;
    if (errors.empty() && lineNumber == 0) {
        report(1, "the file is empty: it must hold " + rangeSpan);
    } else if (ending == Ending::kNone && !wrongRange && expected <= range.last) {
        report(lineNumber,
               "file ends before " + CodePointName(expected) + ": the range runs to " + CodePointName(range.last));
    }
    if (errors.empty()) return rows;
    std::vector<std::string> messages;
    for (const auto& [n, message] : errors) messages.push_back(shownPath + ":" + std::to_string(n) + ": " + message);
    throw DataFileError(std::move(messages));
}

}  // namespace readings
