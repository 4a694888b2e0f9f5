// Build-time generator of the reading data sources.
//   readings_gen --check  <data file> <first> <last>
//   readings_gen --source <data file> <first> <last> <output.cpp>
//   readings_gen --list   <output.cpp> [<first>:<last> ...]
//   readings_gen --literals <output.cpp> [<data file> <first> <last> ...]
// Code points are hexadecimal (0x4E00 or 4E00). Output is written through a
// temporary file and left untouched when unchanged; its first line names the
// command that wrote it. The list must cover the whole table, block by block.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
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

std::vector<readings::DataRow> ReadChecked(const std::string& path, readings::CodeRange range) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open");
    return readings::ReadDataFile(in, path, range);
}

void WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
    {
        std::ifstream existing(path, std::ios::binary);
        std::ostringstream current;
        current << existing.rdbuf();
        if (existing && current.str() == text) return;
    }
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw std::runtime_error(temporary.string() + ": cannot write");
    }
    std::filesystem::rename(temporary, path);
}

int Usage() {
    std::cerr << "usage: readings_gen --check <data file> <first> <last>\n"
                 "       readings_gen --source <data file> <first> <last> <output.cpp>\n"
                 "       readings_gen --list <output.cpp> [<first>:<last> ...]\n"
                 "       readings_gen --literals <output.cpp> [<data file> <first> <last> ...]\n";
    return 2;
}

// The command line as the generated sources quote it.
std::string CommandLine(const std::vector<std::string>& args) {
    std::string line = "readings_gen";
    for (const std::string& arg : args) line += " " + arg;
    return line;
}

int Run(const std::vector<std::string>& args) {
    if (args.size() == 4 && args[0] == "--check") {
        std::vector<readings::DataRow> rows = ReadChecked(args[1], ParseRange(args[2], args[3]));
        std::cout << args[1] << ": " << rows.size() << " rows, all well-formed\n";
        return 0;
    }
    if (args.size() == 5 && args[0] == "--source") {
        std::vector<readings::DataRow> rows = ReadChecked(args[1], ParseRange(args[2], args[3]));
        WriteIfChanged(args[4], readings::EmitGeneratorSource(rows, CommandLine(args)));
        return 0;
    }
    if (args.size() >= 2 && args[0] == "--list") {
        std::vector<readings::CodeRange> ranges;
        for (std::size_t i = 2; i < args.size(); ++i) {
            std::size_t colon = args[i].find(':');
            if (colon == std::string::npos) return Usage();
            ranges.push_back(ParseRange(args[i].substr(0, colon), args[i].substr(colon + 1)));
        }
        WriteIfChanged(args[1], readings::EmitGeneratorList(ranges, CommandLine(args)));
        return 0;
    }
    if (args.size() >= 2 && args[0] == "--literals" && (args.size() - 2) % 3 == 0) {
        std::vector<readings::DataRow> rows;
        for (std::size_t i = 2; i < args.size(); i += 3) {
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
