// Base of the plug-in's heap objects: their blocks come from the host's allocator.
#pragma once

#include <cstddef>

#include "host/memory.h"

struct HostHeapObject {
    static void* operator new(std::size_t size) { return W9Memory::RTLCompatibleNewDelegate(size); }
    static void operator delete(void* block) noexcept { W9Memory::RTLCompatibleDeleteDelegate(block); }
};
