// The stand-in host program's reading of UTF-8 that arrives in blocks.
#include "host/src/utf8_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The steps through text, one word each: "U+6C49", or "bad2" for two bytes
// that cannot be read.
std::string Steps(std::string_view text) {
    std::string steps;
    while (!text.empty()) {
        utf8::Step step = utf8::NextStep(text);
        char word[16];
        if (step.readable) {
            std::snprintf(word, sizeof word, " U+%04X", static_cast<unsigned>(step.codePoint));
        } else {
            std::snprintf(word, sizeof word, " bad%zu", step.length);
        }
        steps += word;
        text.remove_prefix(step.length);
    }
    return steps;
}

// The steps through each piece that blocks cut at first and second give.
std::string StepsThroughPieces(std::string_view text, std::size_t first, std::size_t second) {
    utf8::WholeCharacters joined;
    std::string steps = Steps(joined.Add(text.substr(0, first)));
    steps += Steps(joined.Add(text.substr(first, second - first)));
    steps += Steps(joined.Add(text.substr(second)));
    return steps + Steps(joined.Rest());
}

// A read may end anywhere, inside a character too: the steps through the
// pieces are those through the whole text, whichever two points cut it into
// three blocks (a four-byte sequence split over three reads included).
TEST(WholeCharacters, BlocksCutAnywhereReadAsTheWholeText) {
    struct Text {
        const char* name;
        std::string_view bytes;
    };
    for (const Text& text : {
             Text{"one to four bytes a character", "a\xc3\xa9\xe6\xb1\x89\xf0\x9f\x98\x80z"},
             Text{"sequences broken off by the next character", "\xe5\xad\xe6\xb1\x89\xf0\x9f\x98"
                                                               "a\xc3\xe5\xad\x97"},
             Text{"overlong forms, surrogates, values above U+10FFFF",
                  "\xe0\x80\xaf\xed\xa0\x80\xf4\x90\x80\x80\xc0\xaf"},
             Text{"continuation bytes alone", "\x80\xbf\xe6\xb1\x89\x80"},
             Text{"sequence cut off at the end", "\xe6\xb1\x89\xf0\x9f\x98"},
             Text{"lead byte at the end", "\xe6\xb1\x89\xf0"},
         }) {
        SCOPED_TRACE(text.name);
        const std::string whole = Steps(text.bytes);
        for (std::size_t first = 0; first <= text.bytes.size(); ++first) {
            for (std::size_t second = first; second <= text.bytes.size(); ++second) {
                EXPECT_EQ(StepsThroughPieces(text.bytes, first, second), whole) << "cut at " << first << ", " << second;
            }
        }
    }
}

}  // namespace
