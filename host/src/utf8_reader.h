// UTF-8 as the stand-in host program reads it: from blocks that a read may
// end inside a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/utf8.h"

namespace utf8 {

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
