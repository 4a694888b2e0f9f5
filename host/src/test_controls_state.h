// Counters behind the test controls, shared by the allocator and the string.
// Blocks may be taken and given back on any thread, so their account is
// atomic; traps and event counts belong to the thread that arms and reads
// them, which keeps lookups on other threads free of shared writes.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "host/test_controls.h"

namespace host_test::detail {

struct FailureTrap {
    std::uint64_t countdown = 0;  // 0: disarmed

    // Counts one event; true when this is the one armed to fail.
    bool Trips() noexcept {
        if (countdown == 0) return false;
        return --countdown == 0;
    }
};

#define HOST_THREAD_STATE [[gnu::tls_model("initial-exec")]] inline thread_local

// String events are looked at one by one only while the trap is armed or
// lengths or events are recorded, so that otherwise they cost one test.
struct StringWatch {
    FailureTrap trap;
    StringLengths* lengths = nullptr;          // recording when set
    std::vector<StringEvent>* events = nullptr;  // recording when set
    bool active = false;                       // any of the above

    void Update() noexcept { active = trap.countdown != 0 || lengths != nullptr || events != nullptr; }
};

HOST_THREAD_STATE FailureTrap allocationTrap;
HOST_THREAD_STATE StringWatch stringWatch;
HOST_THREAD_STATE std::uint64_t allocationCount = 0;
HOST_THREAD_STATE std::uint64_t stringCount = 0;

#undef HOST_THREAD_STATE

inline std::atomic<std::uint64_t> liveBlocks{0};
inline std::atomic<std::uint64_t> liveBytes{0};

inline FailureTrap fileTrap;
inline std::int64_t liveFiles = 0;
inline std::uint64_t fileBlocksTaken = 0;
inline std::uint64_t fileBlocksGivenBack = 0;

}  // namespace host_test::detail
