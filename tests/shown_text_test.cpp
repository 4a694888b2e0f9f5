// The escaping that applies the rule of what messages and notes show by
// code point. The rule itself is compared with ICU's character properties in
// shown_text_icu_test.cpp, where ICU is found.
#include "text/shown.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
