#include "host/memory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "host/test_controls.h"
#include "test_controls_state.h"

namespace {

// Each block carries its size in front, for the live-bytes account.
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

namespace W9Memory {

void* RTLCompatibleNewDelegate(std::uint64_t size) {
    using namespace host_test::detail;
    ++allocationCount;
    if (allocationTrap.Trips() || size > SIZE_MAX - kHeader) throw std::bad_alloc();
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + size));
    if (raw == nullptr) throw std::bad_alloc();
    *reinterpret_cast<std::uint64_t*>(raw) = size;
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
    liveBytes.fetch_add(size, std::memory_order_relaxed);
    return raw + kHeader;
}

void RTLCompatibleDeleteDelegate(void* block) noexcept {
    using namespace host_test::detail;
    auto* raw = static_cast<unsigned char*>(block) - kHeader;
    liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    liveBytes.fetch_sub(*reinterpret_cast<std::uint64_t*>(raw), std::memory_order_relaxed);
    std::free(raw);
}

}  // namespace W9Memory

namespace host_test {

std::uint64_t LiveBlocks() noexcept { return detail::liveBlocks.load(std::memory_order_relaxed); }
std::uint64_t LiveBytes() noexcept { return detail::liveBytes.load(std::memory_order_relaxed); }
std::uint64_t AllocationCount() noexcept { return detail::allocationCount; }
std::uint64_t StringCount() noexcept { return detail::stringCount; }
void FailAllocation(std::uint64_t nth) noexcept { detail::allocationTrap.countdown = nth; }
void FailString(std::uint64_t nth) noexcept {
    detail::stringWatch.trap.countdown = nth;
    detail::stringWatch.Update();
}
void DisarmFailures() noexcept {
    detail::allocationTrap.countdown = 0;
    FailString(0);
    detail::fileTrap.countdown = 0;
}

void RecordStringLengths() {
    auto* lengths = new StringLengths();
    delete std::exchange(detail::stringWatch.lengths, lengths);
    detail::stringWatch.Update();
}

StringLengths TakeStringLengths() {
    std::unique_ptr<StringLengths> lengths(std::exchange(detail::stringWatch.lengths, nullptr));
    detail::stringWatch.Update();
    return lengths != nullptr ? std::move(*lengths) : StringLengths{};
}

}  // namespace host_test
