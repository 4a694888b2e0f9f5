// The rule of what messages and notes show by code point, against ICU's
// character properties, and the escaping that applies it.
#include "text/shown.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include <string>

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

TEST(ShownText, ShowsByCodePointWhatTheRuleNamesAndBytesThatAreNotUtf8ByValue) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    const Case kCases[] = {
        {"ordinary text as it stands", "a b/汉字-ü.txt", "a b/汉字-ü.txt"},
        {"the quote", "say \"hi\"", "say <U+0022>hi<U+0022>"},
        {"controls", std::string("\0\x1B[2J\r\n\x7F", 8), "<U+0000><U+001B>[2J<U+000D><U+000A><U+007F>"},
        {"lookalikes of a space", "7\u00A0 \u3000x\u2003", "7<U+00A0> <U+3000>x<U+2003>"},
        {"lookalikes of nothing", "key\u034F\uFE0F\u3164\u200B", "key<U+034F><U+FE0F><U+3164><U+200B>"},
        {"bidi controls", "a\u202Eb\u2066c", "a<U+202E>b<U+2066>c"},
        {"bytes that are not UTF-8, each", "\xFF\xE4\xB8x\xC0\xAF", "<0xff><0xe4><0xb8>x<0xc0><0xaf>"},
        {"a surrogate's encoding", "\xED\xA0\x80", "<0xed><0xa0><0x80>"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(text::Shown(c.text), c.shown) << c.name;
    }
}

}  // namespace
