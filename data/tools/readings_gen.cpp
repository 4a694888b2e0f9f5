// Build-time generator of the reading data sources.
//   readings_gen --check  <data file> <first> <last>
//   readings_gen --source <data file> <first> <last> <output.cpp>
//   readings_gen --list   <output.cpp> [<first>:<last> ...]
//   readings_gen --literals <output.cpp> [<data file> <first> <last> ...]
//   readings_gen --help
// Code points are hexadecimal (0x4E00 or 4E00). Output is written through a
// temporary file and left untouched when unchanged (a device or a pipe is
// written in place), never over a data file it reads; its first line names
// the command that wrote it. The list must cover the whole table, block by
// block.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "data_file.h"
#include "source_emitter.h"

namespace {

constexpr std::size_t kMaxErrorsShown = 25;

char32_t ParseCodePoint(const std::string& text) {
    std::string digits = text.rfind("0x", 0) == 0 ? text.substr(2) : text;
    bool hex = !digits.empty() && digits.size() <= 6;
    for (char c : digits) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
    if (!hex) throw std::invalid_argument("bad code point \"" + text + "\"");
    return static_cast<char32_t>(std::stoul(digits, nullptr, 16));
}

readings::CodeRange ParseRange(const std::string& first, const std::string& last) {
    readings::CodeRange range{ParseCodePoint(first), ParseCodePoint(last)};
    readings::CheckRange(range);
    return range;
}

std::runtime_error SystemError(const std::string& path, const std::string& what, int error) {
    return std::runtime_error(path + ": " + what + ": " + std::generic_category().message(error));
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
        if (fd_ < 0) throw SystemError(path, "cannot open", errno);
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
        throw std::invalid_argument("the output " + output + " is the data file " + dataFile);
    }
}

// Whether the regular file at path holds text; reads no further than the
// first difference or one chunk past text's size.
bool Holds(const std::string& path, std::string_view text) {
    std::ifstream in(path, std::ios::binary);
    char chunk[1 << 16];
    for (std::size_t at = 0;;) {
        in.read(chunk, sizeof chunk);
        auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) return in.eof() && at == text.size();
        if (got > text.size() - at || text.substr(at, got) != std::string_view(chunk, got)) return false;
        at += got;
    }
}

// Opens path to write it from the start; throws with the reason when it cannot.
std::FILE* OpenToWrite(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw SystemError(path, "cannot write", errno);
    return file;
}

// Writes text to file and closes it; 0 or the reason it failed.
int WriteAndClose(std::FILE* file, std::string_view text) {
    int error = std::fwrite(text.data(), 1, text.size(), file) == text.size() ? 0 : errno;
    if (std::fclose(file) != 0 && error == 0) error = errno;
    return error;
}

// Outputs are replaced through "<output>.tmp" and a rename, so that a build
// stopped midway never leaves a partial source, and left untouched when they
// already hold the text. An output that exists and is not a regular file (a
// device, a pipe, /dev/stdout on a pipe) is written in place: renaming would
// replace the device or the link itself, and there is nothing to compare.
void WriteIfChanged(const std::string& path, std::string_view text) {
    std::optional<struct stat> status = StatusOf(path);
    if (status && S_ISDIR(status->st_mode)) throw SystemError(path, "cannot write", EISDIR);
    if (status && !S_ISREG(status->st_mode)) {
        if (int error = WriteAndClose(OpenToWrite(path), text)) throw SystemError(path, "cannot write", error);
        return;
    }
    if (status && Holds(path, text)) return;
    std::string temporary = path + ".tmp";
    int error = WriteAndClose(OpenToWrite(temporary), text);
    const char* failed = "cannot write";
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        failed = "cannot replace";
    }
    if (error != 0) {
        unlink(temporary.c_str());  // no partial or orphaned file is left behind
        throw SystemError(path, failed, error);
    }
}

constexpr std::string_view kUsage =
    "usage: readings_gen --check <data file> <first> <last>\n"
    "       readings_gen --source <data file> <first> <last> <output.cpp>\n"
    "       readings_gen --list <output.cpp> [<first>:<last> ...]\n"
    "       readings_gen --literals <output.cpp> [<data file> <first> <last> ...]\n"
    "       readings_gen --help\n";

int Usage() {
    std::cerr << kUsage;
    return 2;
}

// The command line as the generated sources quote it.
std::string CommandLine(const std::vector<std::string>& args) {
    std::string line = "readings_gen";
    for (const std::string& arg : args) line += " " + arg;
    return line;
}

int Run(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (args.size() == 4 && args[0] == "--check") {
        std::vector<readings::DataRow> rows = ReadChecked(args[1], ParseRange(args[2], args[3]));
        std::cout << args[1] << ": " << rows.size() << " rows, all well-formed\n";
        return 0;
    }
    if (args.size() == 5 && args[0] == "--source") {
        CheckNotDataFile(args[4], args[1]);
        std::vector<readings::DataRow> rows = ReadChecked(args[1], ParseRange(args[2], args[3]));
        WriteIfChanged(args[4], readings::EmitGeneratorSource(rows, CommandLine(args)));
        return 0;
    }
    if (args.size() >= 2 && args[0] == "--list") {
        std::vector<readings::CodeRange> ranges;
        for (std::size_t i = 2; i < args.size(); ++i) {
            std::size_t colon = args[i].find(':');
            if (colon == 0 || colon == std::string::npos || colon + 1 == args[i].size()) {
                throw std::invalid_argument("bad range \"" + args[i] + "\": expected <first>:<last>");
            }
            ranges.push_back(ParseRange(args[i].substr(0, colon), args[i].substr(colon + 1)));
        }
        WriteIfChanged(args[1], readings::EmitGeneratorList(ranges, CommandLine(args)));
        return 0;
    }
    if (args.size() >= 2 && args[0] == "--literals" && (args.size() - 2) % 3 == 0) {
        std::vector<readings::DataRow> rows;
        for (std::size_t i = 2; i < args.size(); i += 3) {
            CheckNotDataFile(args[1], args[i]);
            std::vector<readings::DataRow> fileRows =
                ReadChecked(args[i], ParseRange(args[i + 1], args[i + 2]));
            rows.insert(rows.end(), fileRows.begin(), fileRows.end());
        }
        WriteIfChanged(args[1], readings::EmitLiteralTable(rows, CommandLine(args)));
        return 0;
    }
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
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
