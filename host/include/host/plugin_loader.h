// The stand-in host's way into a plug-in module: load it, call GetPlugIn,
// give it its identifier and let it register its classes with the session's
// registry. Shared by the host program and the benchmarks.
#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>

#include "host/host_objects.h"

class LoadedPlugIn {
public:
    // modulePath is a path: one without a slash names a file in the current
    // directory. Throws std::runtime_error when the module cannot be loaded,
    // has no GetPlugIn, answers no plug-in or fails to register its classes.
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

// Runs call, which calls into a module, and turns whatever it throws into a
// std::runtime_error with the same message. The exception is read while the
// module is still loaded: its type and what() may live in the module's code.
template <class Call>
decltype(auto) CallIntoModule(Call&& call) {
    try {
        return call();
    } catch (const std::exception& error) {
        throw std::runtime_error(error.what());
    } catch (...) {
        throw std::runtime_error("the plug-in failed with an exception of unknown type");
    }
}
