// Build-time generator of the reading data sources.
//   readings_gen --check  <data file> <first> <last>
//   readings_gen --source <data file> <first> <last> <output.cpp>
//   readings_gen --list   <output.cpp> [<first>:<last> ...]
//   readings_gen --literals <output.cpp> [<data file> <first> <last> ...]
//   readings_gen --help
// Code points are hexadecimal (0x4E00 or 4E00). An output is replaced whole
// through a temporary of its own, and left untouched when unchanged; one of
// the program's descriptors (/dev/stdout), a device or a pipe is written
// where it stands. Never over a data file it reads. Its first line names the
// command that wrote it, each argument but the output quoted. The list must
// cover the whole table, block by block.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "data_file.h"
#include "output_file.h"
#include "source_emitter.h"
#include "text/shown.h"

namespace {

constexpr std::size_t kMaxErrorsShown = 25;

char32_t ParseCodePoint(const std::string& text) {
    std::string digits = text.rfind("0x", 0) == 0 ? text.substr(2) : text;
    bool hex = !digits.empty() && digits.size() <= 6;
    for (char c : digits) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
    if (!hex) throw std::invalid_argument("bad code point " + readings::Quoted(text));
    return static_cast<char32_t>(std::stoul(digits, nullptr, 16));
}

readings::CodeRange ParseRange(const std::string& first, const std::string& last) {
    readings::CodeRange range{ParseCodePoint(first), ParseCodePoint(last)};
    readings::CheckRange(range);
    return range;
}

std::optional<struct stat> StatusOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return status;
}

// A data file read through its descriptor, so that a failed read (a
// directory opens, then fails to read) throws with the system's reason
// instead of looking like the end of the file.
class FileInput : public std::streambuf {
public:
    explicit FileInput(const std::string& path) : fd_(open(path.c_str(), O_RDONLY)) {
        if (fd_ < 0) throw readings::SystemError(path, "cannot open", errno);
    }
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;
    ~FileInput() override { close(fd_); }

protected:
    int_type underflow() override {
        ssize_t got;
        do got = read(fd_, buffer_, sizeof buffer_);
        while (got < 0 && errno == EINTR);
        if (got < 0) throw std::system_error(errno, std::generic_category());
        if (got == 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + got);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    int fd_;
    char buffer_[1 << 16];
};

std::vector<readings::DataRow> ReadChecked(const std::string& path, readings::CodeRange range) {
    FileInput file(path);
    std::istream in(&file);
    return readings::ReadDataFile(in, path, range);
}

// Writing an output over its own input would lose the data file, whatever
// the spelling or link that leads to it.
void CheckNotDataFile(const std::string& output, const std::string& dataFile) {
    std::optional<struct stat> out = StatusOf(output), data = StatusOf(dataFile);
    if (out && data && out->st_dev == data->st_dev && out->st_ino == data->st_ino) {
        throw std::invalid_argument("the output " + text::Shown(output) + " is the data file " +
                                    text::Shown(dataFile));
    }
}

// Standard output, checked: a report that cannot be written is a failure.
void Print(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        throw readings::SystemError("standard output", "cannot write", errno);
    }
}

constexpr std::string_view kUsage =
    "usage: readings_gen --check <data file> <first> <last>\n"
    "       readings_gen --source <data file> <first> <last> <output.cpp>\n"
    "       readings_gen --list <output.cpp> [<first>:<last> ...]\n"
    "       readings_gen --literals <output.cpp> [<data file> <first> <last> ...]\n"
    "       readings_gen --help\n";

// What is wrong with arguments that no mode takes.
std::string Misuse(const std::vector<std::string>& args) {
    if (args.empty()) return "no mode given";
    const std::string& mode = args[0];
    if (mode == "--help" || mode == "-h") return mode + " takes no arguments";
    // The mode's line of the usage, which names what it takes.
    std::string lead = "readings_gen " + mode + " ";
    std::size_t line = kUsage.find(lead);
    if (!mode.starts_with("--") || line == std::string_view::npos) return "unknown mode " + readings::Quoted(mode);
    bool emptyOutput = mode == "--source" ? args.size() == 5 && args[4].empty() : args.size() >= 2 && args[1].empty();
    if (emptyOutput && mode != "--check") return "the output path is empty";
    std::size_t from = line + lead.size();
    std::size_t given = args.size() - 1;
    return mode + " takes " + std::string(kUsage.substr(from, kUsage.find('\n', from) - from)) + ", but " +
           std::to_string(given) + (given == 1 ? " argument was given" : " arguments were given");
}

// Wrong arguments: what was wrong, then the usage, on standard error.
int Misused(const std::vector<std::string>& args) {
    std::cerr << "readings_gen: " << Misuse(args) << "\n" << kUsage;
    return 2;
}

// The command line as a generated source names it: every argument but the
// output, which may be spelled many ways for one file, each in quotes and
// shown by the rule, so that none can break the line.
std::string CommandLine(const std::vector<std::string>& args, std::size_t output) {
    std::string line = "readings_gen";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i != output) line += " \"" + text::Shown(args[i]) + "\"";
    }
    return line;
}

int Run(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        Print(kUsage);
        return 0;
    }
    if (args.size() == 4 && args[0] == "--check") {
        std::vector<readings::DataRow> rows = ReadChecked(args[1], ParseRange(args[2], args[3]));
        Print(text::Shown(args[1]) + ": " + std::to_string(rows.size()) + " rows, all well-formed\n");
        return 0;
    }
    // An output is named: an empty path names no file.
    if (args.size() == 5 && args[0] == "--source" && !args[4].empty()) {
        readings::CodeRange range = ParseRange(args[2], args[3]);
        CheckNotDataFile(args[4], args[1]);
        readings::WriteOutput(args[4], readings::EmitGeneratorSource(ReadChecked(args[1], range), CommandLine(args, 4)));
        return 0;
    }
    if (args.size() >= 2 && args[0] == "--list" && !args[1].empty()) {
        std::vector<readings::CodeRange> ranges;
        for (std::size_t i = 2; i < args.size(); ++i) {
            std::size_t colon = args[i].find(':');
            if (colon == 0 || colon == std::string::npos || colon + 1 == args[i].size()) {
                throw std::invalid_argument("bad range " + readings::Quoted(args[i]) + ": expected <first>:<last>");
            }
            ranges.push_back(ParseRange(args[i].substr(0, colon), args[i].substr(colon + 1)));
        }
        readings::WriteOutput(args[1], readings::EmitGeneratorList(ranges, CommandLine(args, 1)));
        return 0;
    }
    if (args.size() >= 2 && args[0] == "--literals" && !args[1].empty() && (args.size() - 2) % 3 == 0) {
        std::vector<readings::CodeRange> ranges;
        for (std::size_t i = 2; i < args.size(); i += 3) {
            ranges.push_back(ParseRange(args[i + 1], args[i + 2]));
            CheckNotDataFile(args[1], args[i]);
        }
        std::vector<readings::DataRow> rows;
        for (std::size_t i = 2; i < args.size(); i += 3) {
            std::vector<readings::DataRow> fileRows = ReadChecked(args[i], ranges[(i - 2) / 3]);
            rows.insert(rows.end(), fileRows.begin(), fileRows.end());
        }
        readings::WriteOutput(args[1], readings::EmitLiteralTable(rows, CommandLine(args, 1)));
        return 0;
    }
    return Misused(args);
}

}  // namespace

int main(int argc, char** argv) {
    readings::SetUpSignals();
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const readings::DataFileError& error) {
        const auto& messages = error.messages();
        for (std::size_t i = 0; i < messages.size() && i < kMaxErrorsShown; ++i) std::cerr << messages[i] << "\n";
        if (messages.size() > kMaxErrorsShown) std::cerr << "... and " << messages.size() - kMaxErrorsShown << " more\n";
    } catch (const std::exception& error) {
        std::cerr << "readings_gen: " << error.what() << "\n";
    }
    return 1;
}
