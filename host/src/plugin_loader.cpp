#include "host/plugin_loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "host/plugin_interfaces.h"

namespace {

constexpr std::uint32_t kPlugInIdentifier = 1;

// Unloads on a failure between loading and the end of the constructor.
struct ModuleHandle {
    void* library;
    ~ModuleHandle() {
        if (library != nullptr) dlclose(library);
    }
};

// dlopen searches the library path for a name without a slash, where a
// module of the same name could be found in place of the one meant.
std::string AsPath(const char* modulePath) {
    std::string path = modulePath;
    if (path.find('/') == std::string::npos) path.insert(0, "./");
    return path;
}

// The class ID as the project writes it: 0x1E5D00.
std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

}  // namespace

LoadedPlugIn::LoadedPlugIn(const char* modulePath) : library_(nullptr) {
    ModuleHandle module{dlopen(AsPath(modulePath).c_str(), RTLD_NOW | RTLD_LOCAL)};
    if (module.library == nullptr) throw std::runtime_error(std::string("cannot load the plug-in: ") + dlerror());
    auto getPlugIn = reinterpret_cast<GetPlugInProc>(dlsym(module.library, "GetPlugIn"));
    if (getPlugIn == nullptr) throw std::runtime_error("the plug-in does not export GetPlugIn");

    CallIntoModule([&] {
        IPlugIn* plugIn = getPlugIn();
        if (plugIn == nullptr) throw std::runtime_error("the plug-in's GetPlugIn answered no plug-in");
        plugIn->SetAssignedID(kPlugInIdentifier);
        HostSession session(&registry_);
        CurrentSession current(&session);
        plugIn->RegisterClassesWithHost(kPlugInIdentifier);
    });
    library_ = std::exchange(module.library, nullptr);
}

LoadedPlugIn::~LoadedPlugIn() { dlclose(library_); }

const ClassRegistry::Registration& LoadedPlugIn::Class(std::uint32_t classID) const {
    const auto* registration = registry_.Find(classID);
    if (registration == nullptr) throw std::runtime_error("the plug-in registered no class " + Hex(classID));
    return *registration;
}
