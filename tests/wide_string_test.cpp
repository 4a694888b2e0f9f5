/*
 * Tests WideString, built from char32_t or byte strings either up to the terminator or for a given
 * length. Short texts fit inline and take no block from the host allocator, while a long text
 * takes one, and each copy is independent of its original. Allocation failures injected through
 * host_test throw std::bad_alloc and leave no blocks behind. A failed comparison prints the text
 * as quoted UTF-8.
 */
#include "host/wide_string.h"

#include <gtest/gtest.h>

#include <new>

#include "host/test_controls.h"
#include "host/wide_string_text.h"
#include "host_string_printers.h"

namespace {

TEST(WideString, ConstructionReadsToTheTerminatorOrTheLength) {
    EXPECT_EQ(WideString(U"ㄓㄨㄤˋ", kUpToTerminator), std::u32string_view(U"ㄓㄨㄤˋ"));
    // A length of -1 on a byte string reads up to the terminator, as kUpToTerminator does for
    // char32_t.
    EXPECT_EQ(WideString("CHUANG4,06;", -1), std::u32string_view(U"CHUANG4,06;"));
    EXPECT_EQ(WideString(U"abc", 2), std::u32string_view(U"ab"));
    // A length of 5 past the 3-character text still stops at the terminator.
    EXPECT_EQ(WideString("abc", 5), std::u32string_view(U"abc"));
    EXPECT_EQ(View(WideString("\xe9", -1))[0], U'\u00e9');  // bytes are Latin-1, never sign-extended
    EXPECT_EQ(ToUtf8(WideString(U"lǚ", kUpToTerminator)), "lǚ");
}

TEST(WideString, LongTextsUseTheHostAllocatorAndCopiesAreIndependent) {
    // Counts are taken relative to this baseline, so blocks still live from other tests don't
    // matter.
    std::uint64_t blocks = host_test::LiveBlocks();
    {
        WideString shortText(U"CHUANG4,06;", kUpToTerminator);
        EXPECT_EQ(host_test::LiveBlocks(), blocks);
        WideString longText(U"a text longer than the inline room", kUpToTerminator);
        // Only the long text takes a block: exactly one more than the baseline.
        EXPECT_EQ(host_test::LiveBlocks(), blocks + 1);
        for (const WideString* original : {&shortText, &longText}) {
            WideString copy(*original);
            // Changing the copy must leave the original as it was, for both inline and allocated
            // storage.
            SetAt(copy, 0, U'X');
            EXPECT_NE(copy, *original);
        }
        // Each copy's block was freed when the copy went out of scope in the loop.
        EXPECT_EQ(host_test::LiveBlocks(), blocks + 1);
    }
    EXPECT_EQ(host_test::LiveBlocks(), blocks);
}

TEST(WideString, InjectedFailuresThrowAndLeakNothing) {
    host_test::FailureScope scope;
    std::uint64_t blocks = host_test::LiveBlocks();
    WideString original(U"a text longer than the inline room", kUpToTerminator);
    // From here, the first copy succeeds and the second string allocation throws.
    host_test::FailString(2);
    WideString first(original);
    EXPECT_THROW(WideString second(original), std::bad_alloc);
    // A one-character text needs no allocation, so it doesn't throw.
    EXPECT_NO_THROW(WideString third("x", -1));
    host_test::FailAllocation(1);
    EXPECT_THROW(WideString fourth(original), std::bad_alloc);
    // Only original and first hold blocks, so the failed constructions left nothing behind.
    EXPECT_EQ(host_test::LiveBlocks(), blocks + 2);
}

// A failed comparison shows the text, not the object's bytes; what is not
// a character, as the bytes it is written in.
TEST(WideString, PrintsAsQuotedUtf8) {
    // 0xD800 and 0x110000 are not characters, so they print as the bytes that encode them.
    const char32_t surrogate[] = {U'a', 0xD800, 0x110000, 0};
    const struct {
        WideString text;
        const char* shown;
    } cases[] = {
        {WideString(U"yī", kUpToTerminator), "\"yī\""},
        {WideString("YU4,26;", -1), "\"YU4,26;\""},
        {WideString(U"ㄓㄨㄤˋ and a text past the inline room", kUpToTerminator),
         "\"ㄓㄨㄤˋ and a text past the inline room\""},
        {WideString(U"a\tb\"c\u202Ed\U0001F600", kUpToTerminator), "\"a<U+0009>b<U+0022>c<U+202E>d😀\""},
        {WideString(surrogate, kUpToTerminator), "\"a<0xed><0xa0><0x80><0xf4><0x90><0x80><0x80>\""},
        {WideString("", -1), "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(::testing::PrintToString(c.text), c.shown);
}

}  // namespace
