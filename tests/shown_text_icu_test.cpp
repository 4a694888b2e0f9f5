// The rule of what messages and notes show by code point, against ICU's
// character properties.
#include "text/shown.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/uversion.h>

namespace {

// The rule as stated: general categories Cc, Cf, Zl and Zp; Zs but U+0020;
// Default_Ignorable_Code_Point; and the quote.
bool StatedRule(char32_t c) {
    auto code = static_cast<UChar32>(c);
    switch (u_charType(code)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return true;
        case U_SPACE_SEPARATOR:
            return c != U' ';
        default:
            return u_hasBinaryProperty(code, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || c == U'"';
    }
}

// Every code point, so that a range that starts, ends or lies wrong fails.
// The table follows Unicode 15.0: an ICU of another version would differ
// where characters were added, and the failure says which version it has.
TEST(ShownText, RuleIsTheStatedPropertiesAtEveryCodePoint) {
    UVersionInfo version;
    u_getUnicodeVersion(version);
    int differing = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (text::IsShownByCodePoint(c) != StatedRule(c) && ++differing <= 20) {
            ADD_FAILURE() << text::CodePointName(c) << ": the table says " << text::IsShownByCodePoint(c)
                          << ", ICU's properties (Unicode " << int{version[0]} << "." << int{version[1]} << ") say "
                          << StatedRule(c);
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
