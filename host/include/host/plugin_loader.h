// The stand-in host's way into a plug-in module: load it, call GetPlugIn,
// give it its identifier and let it register its classes with the session's
// registry. Shared by the host program and the benchmarks.
#pragma once

#include <cstdint>

#include "host/host_objects.h"

class LoadedPlugIn {
public:
    // modulePath is a path: one without a slash names a file in the current
    // directory. Throws std::runtime_error when the module cannot be loaded
    // or has no GetPlugIn.
    explicit LoadedPlugIn(const char* modulePath);
    LoadedPlugIn(const LoadedPlugIn&) = delete;
    LoadedPlugIn& operator=(const LoadedPlugIn&) = delete;
    // Unloads the module: every object it created must be gone by then.
    ~LoadedPlugIn();

    // The registration of classID; throws std::runtime_error when there is none.
    const ClassRegistry::Registration& Class(std::uint32_t classID) const;

private:
    void* library_;
    ClassRegistry registry_;
};
