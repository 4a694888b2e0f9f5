// Which characters notes and messages show by code point.
#include "host/shown_text.h"

#include <gtest/gtest.h>

namespace {

// Every range of characters that would act on the reader, by its first and
// last code point: both are shown by code point, and the code points just
// outside the range are not.
TEST(ShownText, EveryRangeThatActsOnTheReaderEndsWhereItShould) {
    struct Range {
        const char* name;
        char32_t first, last;
    };
    const Range kRanges[] = {
        {"C0 controls", 0x0000, 0x001F},
        {"DEL and C1 controls", 0x007F, 0x009F},
        {"soft hyphen", 0x00AD, 0x00AD},
        {"Arabic number signs", 0x0600, 0x0605},
        {"Arabic letter mark", 0x061C, 0x061C},
        {"Arabic end of ayah", 0x06DD, 0x06DD},
        {"Syriac abbreviation mark", 0x070F, 0x070F},
        {"Arabic pound and piastre marks above", 0x0890, 0x0891},
        {"Arabic disputed end of ayah", 0x08E2, 0x08E2},
        {"Mongolian vowel separator", 0x180E, 0x180E},
        {"zero-width space and joiners, left-to-right and right-to-left marks", 0x200B, 0x200F},
        {"line and paragraph separators, bidi embeddings and overrides", 0x2028, 0x202E},
        {"word joiner and invisible operators", 0x2060, 0x2064},
        {"bidi isolates and deprecated format characters", 0x2066, 0x206F},
        {"zero-width no-break space", 0xFEFF, 0xFEFF},
        {"interlinear annotation characters", 0xFFF9, 0xFFFB},
        {"Kaithi number sign", 0x110BD, 0x110BD},
        {"Kaithi number sign above", 0x110CD, 0x110CD},
        {"Egyptian hieroglyph format controls", 0x13430, 0x1343F},
        {"shorthand format controls", 0x1BCA0, 0x1BCA3},
        {"musical symbol format controls", 0x1D173, 0x1D17A},
        {"language tag", 0xE0001, 0xE0001},
        {"tag characters", 0xE0020, 0xE007F},
    };
    for (const Range& range : kRanges) {
        SCOPED_TRACE(range.name);
        for (char32_t c : {range.first, range.last}) {
            EXPECT_TRUE(shown_text::ActsOnTheReader(c)) << shown_text::ShownByCodePoint(c);
        }
        if (range.first > 0) {
            EXPECT_FALSE(shown_text::ActsOnTheReader(range.first - 1)) << shown_text::ShownByCodePoint(range.first - 1);
        }
        EXPECT_FALSE(shown_text::ActsOnTheReader(range.last + 1)) << shown_text::ShownByCodePoint(range.last + 1);
    }
}

}  // namespace
