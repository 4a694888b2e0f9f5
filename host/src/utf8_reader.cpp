#include "utf8_reader.h"

namespace utf8 {

namespace {

// How many bytes at the end of text begin a character that the text cuts
// off. The byte they start at is one no earlier step can take, as it is not
// a continuation byte.
std::size_t CutOffTail(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;
        Step step = NextStep(text.substr(text.size() - back));
        return !step.readable && step.length == back ? back : 0;
    }
    return 0;
}

}  // namespace

std::string_view WholeCharacters::Add(std::string_view block) {
    pending_.erase(0, handedOut_);
    pending_ += block;
    handedOut_ = pending_.size() - CutOffTail(pending_);
    return std::string_view(pending_).substr(0, handedOut_);
}

std::string_view WholeCharacters::Rest() {
    pending_.erase(0, handedOut_);
    handedOut_ = pending_.size();
    return pending_;
}

}  // namespace utf8
