// UTF-8 as the stand-in host program reads it: a step at a time, from blocks
// that a read may end inside a character.
#pragma once

#include <cstddef>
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

// Joins blocks as they arrive into pieces that end on whole characters, so
// that the steps through the pieces are those through the blocks joined: a
// sequence that the end of a block cuts off waits for the next block.
class WholeCharacters {
public:
    // What the blocks so far hold up to the cut-off sequence at the end, if
    // any; valid until the next call.
    std::string_view Add(std::string_view block);
    // What still waits when no block follows.
    std::string_view Rest();

private:
    std::string pending_;
    std::size_t handedOut_ = 0;  // the start of pending_ that the last call answered
};

}  // namespace utf8
