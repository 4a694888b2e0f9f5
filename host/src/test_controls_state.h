// Counters behind the test controls, shared by the allocator and the string.
#pragma once

#include <cstdint>

namespace host_test::detail {

struct FailureTrap {
    std::uint64_t countdown = 0;  // 0: disarmed

    // Counts one event; true when this is the one armed to fail.
    bool Trips() noexcept {
        if (countdown == 0) return false;
        return --countdown == 0;
    }
};

inline FailureTrap allocationTrap;
inline FailureTrap stringTrap;
inline FailureTrap fileTrap;
inline std::int64_t liveFiles = 0;
inline std::uint64_t fileBlocksTaken = 0;
inline std::uint64_t fileBlocksGivenBack = 0;
inline std::uint64_t liveBlocks = 0;
inline std::uint64_t liveBytes = 0;
inline std::uint64_t allocationCount = 0;
inline std::uint64_t stringCount = 0;

}  // namespace host_test::detail
