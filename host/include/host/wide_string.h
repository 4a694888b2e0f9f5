// The host's wide-character string: UTF-32 code units, held inline up to
// kInlineCapacity units so that the short texts of the reading table never
// touch the heap; longer texts live in a block of the host's allocator.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "host/host_api.h"

class HOST_API WideString {
public:
    // Length argument meaning "read up to the terminator".
    static constexpr std::int32_t kUpToTerminator = 0x7FFFFFFF;
    static constexpr std::uint32_t kInlineCapacity = 11;

    WideString() noexcept : units_{}, length_(0) {}

    // From zero-terminated UTF-32; length kUpToTerminator (or any negative
    // value) reads to the terminator, otherwise at most length units.
    WideString(const char32_t* text, std::int32_t length);

    // From a zero-terminated 8-bit string, one unit per byte (Latin-1); -1
    // (or kUpToTerminator) reads to the terminator, otherwise at most length bytes.
    WideString(const char* text, std::int32_t length);

    WideString(const WideString& other);
    WideString(WideString&& other) noexcept;
    WideString& operator=(const WideString& other);
    WideString& operator=(WideString&& other) noexcept;
    ~WideString();

    std::uint32_t Length() const noexcept { return length_; }
    bool Empty() const noexcept { return length_ == 0; }
    const char32_t* Data() const noexcept { return IsInline() ? units_ : HeapUnits(); }
    char32_t operator[](std::uint32_t index) const noexcept { return Data()[index]; }
    std::u32string_view View() const noexcept { return {Data(), length_}; }

    // Replaces one unit in place; index must be below Length().
    void SetAt(std::uint32_t index, char32_t unit) noexcept;

    std::string ToUtf8() const;

    friend bool operator==(const WideString& a, const WideString& b) noexcept { return a.View() == b.View(); }
    friend bool operator==(const WideString& a, std::u32string_view b) noexcept { return a.View() == b; }

private:
    bool IsInline() const noexcept { return length_ <= kInlineCapacity; }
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
    char32_t* Allocate(std::uint32_t length);
    void ReleaseHeap() noexcept;

    // Units first and the length last keep the string at 48 bytes.
    alignas(char32_t*) char32_t units_[kInlineCapacity];
    std::uint32_t length_;
};

static_assert(sizeof(WideString) == 48);
