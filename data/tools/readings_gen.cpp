// Build-time generator of the reading data sources: checks data files and
// writes the generator sources, the list of generators and the literal table
// (its modes, and what each takes, are kModes below; --help prints them).
// Code points are hexadecimal (0x4E00 or 4E00). Never writes over a data file
// it reads. An output's first line names the command that wrote it, each
// argument but the output quoted. The list must cover the whole table, block
// by block.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <iostream>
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

    // Writing an output over its own input would lose the data file,
    // whatever the spelling or link that leads to it: the file opened here
    // is compared with what the output's walk reached.
    void CheckNotOutput(const std::string& path, const readings::Output& output) const {
        struct stat status {};
        if (fstat(fd_, &status) == 0 && output.Is(status)) {
            throw std::invalid_argument("the output " + text::Shown(output.path()) + " is the data file " +
                                        text::Shown(path));
        }
    }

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

// The rows of a data file, which is not the output (if any).
std::vector<readings::DataRow> ReadChecked(const std::string& path, readings::CodeRange range,
                                           const readings::Output* output = nullptr) {
    FileInput file(path);
    if (output != nullptr) file.CheckNotOutput(path, *output);
    std::istream in(&file);
    return readings::ReadDataFile(in, path, range);
}

// Standard output, checked: a report that cannot be written is a failure.
void Print(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        throw readings::SystemError("standard output", "cannot write", errno);
    }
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

void Check(const std::vector<std::string>& args) {
    std::vector<readings::DataRow> rows = ReadChecked(args[1], ParseRange(args[2], args[3]));
    Print(text::Shown(args[1]) + ": " + std::to_string(rows.size()) + " rows, all well-formed\n");
}

void Source(const std::vector<std::string>& args) {
    readings::CodeRange range = ParseRange(args[2], args[3]);
    readings::Output output(args[4]);
    output.Write(readings::EmitGeneratorSource(ReadChecked(args[1], range, &output), CommandLine(args, 4)));
}

void List(const std::vector<std::string>& args) {
    std::vector<readings::CodeRange> ranges;
    for (std::size_t i = 2; i < args.size(); ++i) {
        std::size_t colon = args[i].find(':');
        if (colon == 0 || colon == std::string::npos || colon + 1 == args[i].size()) {
            throw std::invalid_argument("bad range " + readings::Quoted(args[i]) + ": expected <first>:<last>");
        }
        ranges.push_back(ParseRange(args[i].substr(0, colon), args[i].substr(colon + 1)));
    }
    readings::Output(args[1]).Write(readings::EmitGeneratorList(ranges, CommandLine(args, 1)));
}

void Literals(const std::vector<std::string>& args) {
    std::vector<readings::CodeRange> ranges;
    for (std::size_t i = 2; i < args.size(); i += 3) ranges.push_back(ParseRange(args[i + 1], args[i + 2]));
    readings::Output output(args[1]);
    std::vector<readings::DataRow> rows;
    for (std::size_t i = 2; i < args.size(); i += 3) {
        std::vector<readings::DataRow> fileRows = ReadChecked(args[i], ranges[(i - 2) / 3], &output);
        rows.insert(rows.end(), fileRows.begin(), fileRows.end());
    }
    output.Write(readings::EmitLiteralTable(rows, CommandLine(args, 1)));
}

// The modes, whence the usage, the parsing and what a misuse says. A mode
// takes its fixed arguments, then any number of groups of repeated ones; the
// output is its argument at that place, and the data file at that place and
// in each repeated group (0: none); args[0] is the mode.
struct Mode {
    std::string_view name, alias, arguments;
    std::size_t fixed, repeated, output, dataFile;
    void (*run)(const std::vector<std::string>& args);  // null: print the usage
};

constexpr Mode kModes[] = {
    {"--check", "", "<data file> <first> <last>", 3, 0, 0, 1, Check},
    {"--source", "", "<data file> <first> <last> <output.cpp>", 4, 0, 4, 1, Source},
    {"--list", "", "<output.cpp> [<first>:<last> ...]", 1, 1, 1, 0, List},
    {"--literals", "", "<output.cpp> [<data file> <first> <last> ...]", 1, 3, 1, 2, Literals},
    {"--help", "-h", "", 0, 0, 0, 0, nullptr},
};

std::string Usage() {
    std::string usage;
    for (const Mode& mode : kModes) {
        usage += (usage.empty() ? "usage: readings_gen " : "       readings_gen ") + std::string(mode.name);
        usage += (mode.arguments.empty() ? "" : " ") + std::string(mode.arguments) + "\n";
    }
    return usage;
}

// The mode args name, checked against what it takes; throws
// std::invalid_argument with what is wrong.
const Mode& ModeOf(const std::vector<std::string>& args) {
    if (args.empty()) throw std::invalid_argument("no mode given");
    for (const Mode& mode : kModes) {
        if (args[0] != mode.name && (mode.alias.empty() || args[0] != mode.alias)) continue;
        std::size_t given = args.size() - 1;
        if (mode.repeated == 0 ? given != mode.fixed : given < mode.fixed || (given - mode.fixed) % mode.repeated != 0) {
            throw std::invalid_argument(args[0] + (mode.arguments.empty() ? " takes no arguments" :
                " takes " + std::string(mode.arguments) + ", but " + std::to_string(given) +
                (given == 1 ? " argument was given" : " arguments were given")));
        }
        // An empty path names no file.
        if (mode.output != 0 && args[mode.output].empty()) throw std::invalid_argument("the output path is empty");
        for (std::size_t at = mode.dataFile; at != 0 && at < args.size(); at += mode.repeated == 0 ? args.size() : mode.repeated) {
            if (args[at].empty()) throw std::invalid_argument("a data file path is empty");
        }
        return mode;
    }
    throw std::invalid_argument("unknown mode " + readings::Quoted(args[0]));
}

}  // namespace

int main(int argc, char** argv) {
    readings::SetUpSignals();
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        const Mode& mode = ModeOf(args);
        mode.run != nullptr ? mode.run(args) : Print(Usage());
        return 0;
    } catch (const std::invalid_argument& error) {
        // Wrong arguments, whichever step finds them: a bad code point or
        // range, or an output that is a data file.
        std::cerr << "readings_gen: " << error.what() << "\n" << Usage();
        return 2;
    } catch (const readings::DataFileError& error) {
        const auto& messages = error.messages();
        for (std::size_t i = 0; i < messages.size() && i < kMaxErrorsShown; ++i) std::cerr << messages[i] << "\n";
        if (messages.size() > kMaxErrorsShown) std::cerr << "... and " << messages.size() - kMaxErrorsShown << " more\n";
    } catch (const std::exception& error) {
        std::cerr << "readings_gen: " << error.what() << "\n";
    }
    return 1;
}
