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

Step NextStep(std::string_view text) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = at(0);
    if (lead < 0x80) return {1, true, lead};
    std::size_t length;
    char32_t c;
    // The second byte's range narrows where the first alone would allow an
    // overlong form (E0, F0), a surrogate (ED) or a value above U+10FFFF (F4).
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        return {1, false, 0};
    }
    for (std::size_t k = 1; k < length; ++k) {
        bool fits = k < text.size() && at(k) >= (k == 1 ? secondLow : 0x80) && at(k) <= (k == 1 ? secondHigh : 0xBF);
        if (!fits) return {k, false, 0};
        c = (c << 6) | (at(k) & 0x3F);
    }
    return {length, true, c};
}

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
