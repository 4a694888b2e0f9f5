// A count given on a benchmark program's command line.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

// Decimal digits alone, standing for a number from least up; nothing otherwise.
inline std::optional<int> CountArgument(std::string_view text, int least) {
    int count = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    bool digits = !text.empty() && text.front() >= '0' && text.front() <= '9';
    if (!digits || error != std::errc() || end != text.data() + text.size() || count < least) return std::nullopt;
    return count;
}
