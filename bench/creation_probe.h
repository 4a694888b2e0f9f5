// A second build of the module for the measurements that need its generators
// one by one: the same object code, loaded with dlopen as the host loads the
// module, plus entry points that the module itself does not export (it
// exports GetPlugIn alone).
#pragma once

#include <cstddef>
#include <span>

#include "service/reading_generators.h"

extern "C" {
// The module's generators in row order; count receives their number.
using ProbeGeneratorsProc = const ReadingGenerator* (*)(std::size_t* count);
// A reading service built by the given generators, in order (none: an empty
// table with room for every entry).
using ProbeCreateProc = Rubydata* (*)(const ReadingGenerator* generators, std::size_t count);
using ProbeDestroyProc = void (*)(Rubydata* object);
}

class CreationProbe {
public:
    // Throws std::runtime_error when the module cannot be loaded or lacks an entry point.
    explicit CreationProbe(const char* modulePath);
    CreationProbe(const CreationProbe&) = delete;
    CreationProbe& operator=(const CreationProbe&) = delete;
    // Every object created must be gone by then.
    ~CreationProbe();

    std::span<const ReadingGenerator> Generators() const { return generators_; }
    Rubydata* Create(std::span<const ReadingGenerator> generators) const {
        return create_(generators.data(), generators.size());
    }
    void Destroy(Rubydata* object) const { destroy_(object); }

private:
    void* library_;
    std::span<const ReadingGenerator> generators_;
    ProbeCreateProc create_;
    ProbeDestroyProc destroy_;
};
