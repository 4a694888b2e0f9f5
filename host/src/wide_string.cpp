#include "host/wide_string.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "host/memory.h"
#include "host/wide_string_text.h"
#include "test_controls_state.h"
#include "text/utf8.h"

namespace {

std::uint32_t Limit(std::int32_t length) {
    return length < 0 || length == kUpToTerminator ? UINT32_MAX : static_cast<std::uint32_t>(length);
}

// 8-bit text is Latin-1: every byte is the code point of the same value.
char32_t Unit(char32_t c) { return c; }
char32_t Unit(char c) { return static_cast<unsigned char>(c); }

// A string event while the test controls watch: the trap counts it.
[[gnu::noinline, gnu::cold]] void TripStringTrap() {
    auto& watch = host_test::detail::stringWatch;
    if (watch.trap.Trips()) {
        watch.Update();
        throw std::bad_alloc();
    }
}

// An event is counted, and looked at only while the test controls watch.
inline bool CountStringEvent() {
    ++host_test::detail::stringCount;
    return host_test::detail::stringWatch.active;
}

void RecordStringEvent(host_test::StringEvent::Kind kind, const WideString& text) {
    if (auto* events = host_test::detail::stringWatch.events) events->push_back({kind, std::u32string(View(text))});
}

// A copy while the test controls watch: recorded, then counted by the trap.
[[gnu::noinline, gnu::cold]] void WatchCopy(const WideString& source) {
    RecordStringEvent(host_test::StringEvent::kCopy, source);
    TripStringTrap();
}

}  // namespace

char32_t* WideString::Allocate(std::uint32_t length) {
    if (length <= kInlineCapacity) return units_;
    auto* units = static_cast<char32_t*>(W9Memory::RTLCompatibleNewDelegate(std::uint64_t{length} * sizeof(char32_t)));
    std::memcpy(units_, &units, sizeof units);
    return units;
}

// Only long texts come here, so watching their destruction costs the short
// strings of the table nothing.
void WideString::ReleaseHeap() noexcept {
    if (host_test::detail::stringWatch.events != nullptr) [[unlikely]]
        RecordStringEvent(host_test::StringEvent::kDestruction, *this);
    W9Memory::RTLCompatibleDeleteDelegate(HeapUnits());
}

// One pass for a short text, which is copied while it is measured; a text
// that fills the inline units is measured again on the slow path.
template <class Unit>
inline void WideString::Assign(const Unit* text, std::int32_t length) {
    std::uint32_t limit = Limit(length);
    std::uint32_t n = 0;
    for (; n < limit && n < kInlineCapacity && text[n] != 0; ++n) units_[n] = ::Unit(text[n]);
    if (n == kInlineCapacity && n < limit && text[n] != 0) {
        AssignLong(text, limit);
        return;
    }
    length_ = n;
}

// Out of line and reached as the constructors' last call, so that their
// usual path keeps nothing across it.
// The length argument is recorded before the trap counts the event.
template <class Unit>
[[gnu::noinline, gnu::cold]] void WideString::AssignWatched(const Unit* text, std::int32_t length) {
    if (auto* lengths = host_test::detail::stringWatch.lengths) {
        (std::is_same_v<Unit, char32_t> ? lengths->utf32 : lengths->narrow).insert(length);
    }
    TripStringTrap();
    Assign(text, length);
}

template <class Unit>
[[gnu::noinline]] void WideString::AssignLong(const Unit* text, std::uint32_t limit) {
    std::uint32_t n = kInlineCapacity;
    while (n < limit && text[n] != 0) ++n;
    char32_t* units = Allocate(n);
    for (std::uint32_t i = 0; i < n; ++i) units[i] = ::Unit(text[i]);
    length_ = n;
}

WideString::WideString(const char32_t* text, std::int32_t length) : length_(0) {
    if (CountStringEvent()) [[unlikely]] {
        AssignWatched(text, length);
    } else {
        Assign(text, length);
    }
}

WideString::WideString(const char* text, std::int32_t length) : length_(0) {
    if (CountStringEvent()) [[unlikely]] {
        AssignWatched(text, length);
    } else {
        Assign(text, length);
    }
}

WideString::WideString(const WideString& other) : length_(0) {
    if (CountStringEvent()) [[unlikely]]
        WatchCopy(other);
    if (other.IsInline()) {
        std::memcpy(units_, other.units_, sizeof units_);
    } else {
        std::copy_n(other.HeapUnits(), other.length_, Allocate(other.length_));
    }
    length_ = other.length_;
}

WideString::~WideString() {
    if (!IsInline()) ReleaseHeap();
}

std::string ToUtf8(const WideString& text) {
    return utf8::Encode(View(text));
}
