/*
 * Tracks the current session in one global pointer that CurrentSession scopes set and then
 * restore, so scopes nest, and implements the class registry that sessions hand out. Registrations
 * pile up in a vector and Find searches from the newest, while HostSession answers only the
 * registry interface. The test doubles record queries, throw, or fail a chosen registration.
 */
#include <stdexcept>

#include "host/class_registry.h"
#include "host/host_objects.h"
#include "host/test_controls.h"

namespace {

IKxUnknown* gCurrentSession = nullptr;

}  // namespace

IKxUnknown* GetExecutionContextSession() { return gCurrentSession; }

IKxUnknown* ClassRegistry::QueryInterface(std::uint32_t) { return nullptr; }

void ClassRegistry::RegisterClass(std::uint32_t identifier, std::uint32_t classID, ClassCreateProc createProc,
                                  ClassDestroyProc destroyProc, ClassSizeProc sizeProc, ClassAuxProc auxProc,
                                  std::uint64_t value1, std::uint64_t value2) {
    registrations_.push_back({identifier, classID, createProc, destroyProc, sizeProc, auxProc, value1, value2});
}

const ClassRegistry::Registration* ClassRegistry::Find(std::uint32_t classID) const {
    // Newest first, so a later registration of a class ID shadows an earlier one.
    for (auto it = registrations_.rbegin(); it != registrations_.rend(); ++it) {
        if (it->classID == classID) return &*it;
    }
    return nullptr;
}

IKxUnknown* HostSession::QueryInterface(std::uint32_t interfaceID) {
    if (interfaceID != kRegistryInterfaceID || registry_ == nullptr) return nullptr;
    // The caller receives a reference of its own.
    registry_->AddRef();
    return registry_;
}

CurrentSession::CurrentSession(IKxUnknown* session) noexcept : previous_(gCurrentSession) { gCurrentSession = session; }

CurrentSession::~CurrentSession() { gCurrentSession = previous_; }

IKxUnknown* ServiceOwner::QueryInterface(std::uint32_t) { return nullptr; }

namespace host_test {

// Sets the pointer outright; no scope restores the earlier value.
void SetExecutionContextSession(IKxUnknown* session) noexcept { gCurrentSession = session; }

IKxUnknown* RecordingOwner::QueryInterface(std::uint32_t interfaceID) {
    queries.push_back(interfaceID);
    return answer;
}

IKxUnknown* ThrowingSession::QueryInterface(std::uint32_t) { throw std::runtime_error("the session refused the query"); }

void RecordingRegistry::RegisterClass(std::uint32_t identifier, std::uint32_t classID, ClassCreateProc createProc,
                                      ClassDestroyProc destroyProc, ClassSizeProc sizeProc, ClassAuxProc auxProc,
                                      std::uint64_t value1, std::uint64_t value2) {
    // calls grows before the test, so throwOnCall 2 lets the first call through and refuses the
    // second, which is then not registered.
    if (++calls == throwOnCall) throw std::runtime_error("registry refused the class");
    ClassRegistry::RegisterClass(identifier, classID, createProc, destroyProc, sizeProc, auxProc, value1, value2);
}

}  // namespace host_test
