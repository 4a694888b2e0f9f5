// What the benchmark programs take on their command line.
#pragma once

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// Decimal digits alone, standing for a number from least up; nothing otherwise.
inline std::optional<int> CountArgument(std::string_view text, int least) {
    int count = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    bool digits = !text.empty() && text.front() >= '0' && text.front() <= '9';
    if (!digits || error != std::errc() || end != text.data() + text.size() || count < least) return std::nullopt;
    return count;
}

// --help or -h, alone: the usage goes to standard output.
inline bool AsksForHelp(int argc, char** argv) {
    return argc == 2 && (std::string_view(argv[1]) == "-h" || std::string_view(argv[1]) == "--help");
}

// A misuse, named on one line of standard error with the usage's first line;
// answers the exit status for it.
inline int Misuse(const char* program, const std::string& what, std::string_view usage) {
    std::fprintf(stderr, "%s: %s; %.*s", program, what.c_str(), static_cast<int>(usage.find('\n') + 1), usage.data());
    return 2;
}
