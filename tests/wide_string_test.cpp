#include "host/wide_string.h"

#include <gtest/gtest.h>

#include <new>

#include "host/test_controls.h"

namespace {

TEST(WideString, ConstructionReadsToTheTerminatorOrTheLength) {
    EXPECT_EQ(WideString(U"ㄓㄨㄤˋ", WideString::kUpToTerminator), std::u32string_view(U"ㄓㄨㄤˋ"));
    EXPECT_EQ(WideString("CHUANG4,06;", -1), std::u32string_view(U"CHUANG4,06;"));
    EXPECT_EQ(WideString(U"abc", 2), std::u32string_view(U"ab"));
    EXPECT_EQ(WideString("abc", 5), std::u32string_view(U"abc"));
    EXPECT_EQ(WideString("\xe9", -1)[0], U'\u00e9');  // bytes are Latin-1, never sign-extended
    EXPECT_EQ(WideString(U"lǚ", WideString::kUpToTerminator).ToUtf8(), "lǚ");
}

TEST(WideString, LongTextsUseTheHostAllocatorAndCopiesAreIndependent) {
    std::uint64_t blocks = host_test::LiveBlocks();
    {
        WideString shortText(U"CHUANG4,06;", WideString::kUpToTerminator);
        EXPECT_EQ(host_test::LiveBlocks(), blocks);
        WideString longText(U"a text longer than the inline room", WideString::kUpToTerminator);
        EXPECT_EQ(host_test::LiveBlocks(), blocks + 1);
        for (const WideString* original : {&shortText, &longText}) {
            WideString copy(*original);
            copy.SetAt(0, U'X');
            EXPECT_NE(copy, *original);
            WideString moved(std::move(copy));
            EXPECT_EQ(moved[0], U'X');
        }
        EXPECT_EQ(host_test::LiveBlocks(), blocks + 1);
    }
    EXPECT_EQ(host_test::LiveBlocks(), blocks);
}

TEST(WideString, InjectedFailuresThrowAndLeakNothing) {
    host_test::FailureScope scope;
    std::uint64_t blocks = host_test::LiveBlocks();
    WideString original(U"a text longer than the inline room", WideString::kUpToTerminator);
    host_test::FailString(2);
    WideString first(original);
    EXPECT_THROW(WideString second(original), std::bad_alloc);
    EXPECT_NO_THROW(WideString third("x", -1));
    host_test::FailAllocation(1);
    EXPECT_THROW(WideString fourth(original), std::bad_alloc);
    EXPECT_EQ(host_test::LiveBlocks(), blocks + 2);
}

}  // namespace
