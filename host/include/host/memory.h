// The host's allocator: every heap block of the plug-in comes from here.
#pragma once

#include <cstdint>

#include "host/host_api.h"

namespace W9Memory {

// Answers a block of size bytes; throws std::bad_alloc on failure, never answers null.
HOST_API void* RTLCompatibleNewDelegate(std::uint64_t size);

// Gives back a block of RTLCompatibleNewDelegate; never null.
HOST_API void RTLCompatibleDeleteDelegate(void* block) noexcept;

}  // namespace W9Memory
