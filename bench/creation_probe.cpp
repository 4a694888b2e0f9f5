#include "bench/creation_probe.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace {

void* Entry(void* library, const char* name) {
    void* entry = dlsym(library, name);
    if (entry == nullptr) {
        dlclose(library);
        throw std::runtime_error(std::string("the probe module lacks ") + name);
    }
    return entry;
}

}  // namespace

CreationProbe::CreationProbe(const char* modulePath) : library_(dlopen(modulePath, RTLD_NOW | RTLD_LOCAL)) {
    if (library_ == nullptr) throw std::runtime_error(std::string("cannot load the probe module: ") + dlerror());
    auto generators = reinterpret_cast<ProbeGeneratorsProc>(Entry(library_, "ProbeGenerators"));
    create_ = reinterpret_cast<ProbeCreateProc>(Entry(library_, "ProbeCreate"));
    destroy_ = reinterpret_cast<ProbeDestroyProc>(Entry(library_, "ProbeDestroy"));
    std::size_t count = 0;
    const ReadingGenerator* first = generators(&count);
    generators_ = {first, count};
}

CreationProbe::~CreationProbe() { dlclose(library_); }
