// UTF-8 read a step at a time, and UTF-8 <-> UTF-32.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace utf8 {

// One step through UTF-8: a code point, or the bytes that cannot be read.
struct Step {
    std::size_t length;  // bytes taken, at least 1
    bool readable;
    char32_t codePoint;  // when readable
};

// Reads the sequence at the start of text (not empty). Only the shortest
// form of a scalar value is readable: overlong forms, surrogates and values
// above U+10FFFF are not. An unreadable step takes the longest start of a
// well-formed sequence that is there, else the one byte, so that the next
// step resumes at the first byte that could begin a character.
Step NextStep(std::string_view text);

// Null when text is not well-formed UTF-8.
std::optional<std::u32string> Decode(std::string_view text);
std::string Encode(std::u32string_view text);

}  // namespace utf8
