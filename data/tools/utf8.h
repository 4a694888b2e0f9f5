// UTF-8 <-> UTF-32 for the data files and the generated literals.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace readings {

// The code point whose UTF-8 form starts text, and the length of that form;
// a length of 0 when text does not start with a well-formed one.
struct Utf8Step {
    char32_t codePoint;
    std::size_t length;
};
Utf8Step DecodeFirst(std::string_view text);

// Null when text is not well-formed UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// A code point in at least four upper-case hexadecimal digits ("4E00").
std::string HexDigits(char32_t c);

}  // namespace readings
