#include "host/plugin_loader.h"

#include <dlfcn.h>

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

// The session is the current one for as long as it lives.
struct CurrentSession {
    explicit CurrentSession(IKxUnknown* session) { host_test::SetExecutionContextSession(session); }
    ~CurrentSession() { host_test::SetExecutionContextSession(nullptr); }
};

}  // namespace

LoadedPlugIn::LoadedPlugIn(const char* modulePath) : library_(nullptr) {
    ModuleHandle module{dlopen(modulePath, RTLD_NOW | RTLD_LOCAL)};
    if (module.library == nullptr) throw std::runtime_error(std::string("cannot load the plug-in: ") + dlerror());
    auto getPlugIn = reinterpret_cast<GetPlugInProc>(dlsym(module.library, "GetPlugIn"));
    if (getPlugIn == nullptr) throw std::runtime_error("the plug-in does not export GetPlugIn");

    IPlugIn* plugIn = getPlugIn();
    plugIn->SetAssignedID(kPlugInIdentifier);
    host_test::RecordingSession session(&registry_);
    CurrentSession current(&session);
    plugIn->RegisterClassesWithHost(kPlugInIdentifier);
    library_ = std::exchange(module.library, nullptr);
}

LoadedPlugIn::~LoadedPlugIn() { dlclose(library_); }

const host_test::RecordingRegistry::Registration& LoadedPlugIn::Class(std::uint32_t classID) const {
    const auto* registration = registry_.Find(classID);
    if (registration == nullptr) throw std::runtime_error("the plug-in registered no class " + std::to_string(classID));
    return *registration;
}
