// The one rule by which both programs show text from outside (arguments,
// paths, input, data files, messages of the system) in what they print.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Whether c is shown as <U+XXXX> rather than as itself: a character that
// would act on the reader rather than be read, or would look like a space or
// like nothing. By Unicode properties: general categories Cc, Cf, Zl and Zp,
// Zs but U+0020, Default_Ignorable_Code_Point; and the quote, which would
// seem to end a quotation.
bool IsShownByCodePoint(char32_t c);

// text with each character the rule names as <U+XXXX> and each byte that is
// not UTF-8 as <0xff>; the rest as it stands.
std::string Shown(std::string_view text);

// "4E00": a code point in at least four upper-case hexadecimal digits.
std::string HexDigits(char32_t c);
// "U+4E00".
std::string CodePointName(char32_t c);

}  // namespace text
