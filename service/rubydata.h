// The reading service: the six readings of U+4E00..U+9FA5 from a table built
// when the object is created.
#pragma once

#include <cstdint>
#include <span>

#include "host/phonlet_data.h"
#include "service/host_heap_object.h"
#include "service/reading_generators.h"
#include "service/reading_table.h"

class Rubydata final : public CKxUnknown<IPhonletData>, public HostHeapObject {
public:
    // Builds the table by calling the generators in order; on failure
    // releases what was built and lets the exception pass.
    Rubydata(IKxUnknown* owner, std::span<const ReadingGenerator> generators);
    ~Rubydata();
    Rubydata(const Rubydata&) = delete;
    Rubydata& operator=(const Rubydata&) = delete;

    WideString GetSortKey(const std::uint32_t& codePoint) override;
    WideString GetPinyin(const std::uint32_t& codePoint) override;
    WideString GetPinyinCapitalized(const std::uint32_t& codePoint) override;
    WideString GetPinyinUpper(const std::uint32_t& codePoint) override;
    WideString GetZhuyin(const std::uint32_t& codePoint) override;
    WideString GetStrokeCount(const std::uint32_t& codePoint) override;

    ReadingTable* tableRecord;

private:
    WideString Entry(std::uint32_t codePoint, RowText text) const;
};

IKxUnknown* CreateRubydata(IKxUnknown* owner);
// The same with generators of the caller's choice (for tests and benchmarks).
Rubydata* CreateRubydataWith(IKxUnknown* owner, std::span<const ReadingGenerator> generators);
void DestroyRubydata(IKxUnknown* object) noexcept;
std::uint64_t RubydataSize();
void RubydataAuxProc();

// Links the class node of Rubydata at the head of the class list; called once at load.
void LinkRubydataClassNode() noexcept;
