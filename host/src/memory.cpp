/*
 * Allocates host blocks with a size header so live blocks and bytes can be tallied, and provides
 * the test controls that read those tallies, arm failure traps and record string lengths or
 * events. Allocation counts every call on the thread and may throw bad_alloc when a trap trips,
 * while deletion reads the size back from the header. Recordings are owned through the string
 * watch's pointers, and each start or take refreshes its active flag.
 */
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
    // The second test keeps kHeader + size from wrapping round.
    if (allocationTrap.Trips() || size > SIZE_MAX - kHeader) throw std::bad_alloc();
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + size));
    if (raw == nullptr) throw std::bad_alloc();
    *reinterpret_cast<std::uint64_t*>(raw) = size;
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
    liveBytes.fetch_add(size, std::memory_order_relaxed);
    // kHeader is alignof(max_align_t), so the caller's block keeps malloc's alignment.
    return raw + kHeader;
}

void RTLCompatibleDeleteDelegate(void* block) noexcept {
    using namespace host_test::detail;
    // Steps back over the header that RTLCompatibleNewDelegate wrote, to reach the malloc'd block
    // and its stored size.
    auto* raw = static_cast<unsigned char*>(block) - kHeader;
    liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    liveBytes.fetch_sub(*reinterpret_cast<std::uint64_t*>(raw), std::memory_order_relaxed);
    std::free(raw);
}

}  // namespace W9Memory

namespace host_test {

namespace {

// A record of the string watch, begun afresh or taken with the watch stopped.
template <class Record>
void StartRecording(Record*& record) {
    auto* fresh = new Record();
    // Any recording already running is discarded.
    delete std::exchange(record, fresh);
    detail::stringWatch.Update();
}

template <class Record>
Record TakeRecord(Record*& record) {
    std::unique_ptr<Record> taken(std::exchange(record, nullptr));
    detail::stringWatch.Update();
    return taken != nullptr ? std::move(*taken) : Record{};
}

}  // namespace

std::uint64_t LiveBlocks() noexcept { return detail::liveBlocks.load(std::memory_order_relaxed); }
std::uint64_t LiveBytes() noexcept { return detail::liveBytes.load(std::memory_order_relaxed); }
std::uint64_t AllocationCount() noexcept { return detail::allocationCount; }
std::uint64_t StringCount() noexcept { return detail::stringCount; }
// FailAllocation(2): the first allocation takes the countdown to 1 and passes, the second takes it
// to 0 and throws; 0 disarms.
void FailAllocation(std::uint64_t nth) noexcept { detail::allocationTrap.countdown = nth; }
void FailString(std::uint64_t nth) noexcept {
    detail::stringWatch.trap.countdown = nth;
    detail::stringWatch.Update();
}
void DisarmFailures() noexcept {
    detail::allocationTrap.countdown = 0;
    // Going through FailString recomputes the watch's active flag.
    FailString(0);
    detail::fileTrap.countdown = 0;
}

void RecordStringLengths() { StartRecording(detail::stringWatch.lengths); }
StringLengths TakeStringLengths() { return TakeRecord(detail::stringWatch.lengths); }
void RecordStringEvents() { StartRecording(detail::stringWatch.events); }
std::vector<StringEvent> TakeStringEvents() { return TakeRecord(detail::stringWatch.events); }

}  // namespace host_test
