#include <stdexcept>

#include "host/class_registry.h"
#include "host/test_controls.h"

namespace {

IKxUnknown* gCurrentSession = nullptr;

}  // namespace

IKxUnknown* GetExecutionContextSession() { return gCurrentSession; }

namespace host_test {

void SetExecutionContextSession(IKxUnknown* session) noexcept { gCurrentSession = session; }

IKxUnknown* RecordingOwner::QueryInterface(std::uint32_t interfaceID) {
    queries.push_back(interfaceID);
    return answer;
}

void RecordingRegistry::RegisterClass(std::uint32_t identifier, std::uint32_t classID, ClassCreateProc createProc,
                                      ClassDestroyProc destroyProc, ClassSizeProc sizeProc, ClassAuxProc auxProc,
                                      std::uint64_t value1, std::uint64_t value2) {
    if (++calls == throwOnCall) throw std::runtime_error("registry refused the class");
    registrations.push_back({identifier, classID, createProc, destroyProc, sizeProc, auxProc, value1, value2});
}

const RecordingRegistry::Registration* RecordingRegistry::Find(std::uint32_t classID) const {
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) {
        if (it->classID == classID) return &*it;
    }
    return nullptr;
}

IKxUnknown* RecordingSession::QueryInterface(std::uint32_t interfaceID) {
    if (interfaceID != kRegistryInterfaceID || registry_ == nullptr) return nullptr;
    registry_->AddRef();
    return registry_;
}

}  // namespace host_test
