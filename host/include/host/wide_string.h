// The host's wide-character string, as the plug-in knows it: construction
// from UTF-32 or 8-bit text with a length, copy construction and destruction,
// and nothing else, so that the plug-in asks no more of the host's string.
// The stand-in keeps UTF-32 code units inline up to kInlineCapacity units, so
// that the short texts of the reading table never touch the heap; longer texts
// live in a block of the host's allocator. What the stand-in host and the tests
// read of a string is in host/wide_string_text.h.
#pragma once

#include <cstdint>
#include <cstring>

#include "host/host_api.h"

class HOST_API WideString {
public:
    // From zero-terminated UTF-32; the length 0x7FFFFFFF (or any negative
    // value) reads to the terminator, otherwise at most length units.
    WideString(const char32_t* text, std::int32_t length);

    // From a zero-terminated 8-bit string, one unit per byte (Latin-1); -1
    // (or 0x7FFFFFFF) reads to the terminator, otherwise at most length bytes.
    WideString(const char* text, std::int32_t length);

    WideString(const WideString& other);
    WideString& operator=(const WideString&) = delete;
    ~WideString();

private:
    friend struct WideStringAccess;
    static constexpr std::uint32_t kInlineCapacity = 11;

    bool IsInline() const noexcept { return length_ <= kInlineCapacity; }
    const char32_t* Data() const noexcept { return IsInline() ? units_ : HeapUnits(); }
    // A long text's block address lives in the first units of units_.
    char32_t* HeapUnits() const noexcept {
        char32_t* units;
        std::memcpy(&units, units_, sizeof units);
        return units;
    }
    template <class Unit>
    void Assign(const Unit* text, std::int32_t length);
    template <class Unit>
    void AssignLong(const Unit* text, std::uint32_t limit);
    template <class Unit>
    void AssignWatched(const Unit* text, std::int32_t length);
    char32_t* Allocate(std::uint32_t length);
    void ReleaseHeap() noexcept;

    // Units first and the length last keep the string at 48 bytes.
    alignas(char32_t*) char32_t units_[kInlineCapacity];
    std::uint32_t length_;
};

static_assert(sizeof(WideString) == 48);
