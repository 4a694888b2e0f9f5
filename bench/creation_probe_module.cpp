// The entry points of the probe module (see creation_probe.h).
#include "bench/creation_probe.h"
#include "service/rubydata.h"

// C linkage and default visibility, so these names stay visible unmangled even when the module
// hides its other symbols.
#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

// Stores the number of generators through count, which must be non-null, and answers the first
// one.
PROBE_EXPORT const ReadingGenerator* ProbeGenerators(std::size_t* count) {
    std::span<const ReadingGenerator> all = AllReadingGenerators();
    *count = all.size();
    return all.data();
}

PROBE_EXPORT Rubydata* ProbeCreate(const ReadingGenerator* generators, std::size_t count) {
    return CreateRubydataWith(nullptr, {generators, count});
}

PROBE_EXPORT void ProbeDestroy(Rubydata* object) { DestroyRubydata(object); }
