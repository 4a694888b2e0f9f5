// The length arguments with which the plug-in builds host strings from its
// zero-terminated literals: both tell the host string to read up to the
// terminator.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kWideLiteralLength = 0x7FFFFFFF;  // UTF-32 literals
inline constexpr std::int32_t kNarrowLiteralLength = -1;        // 8-bit (ASCII) literals
