// Objects the host keeps for itself: its class registry, the session that
// hands the registry to plug-ins, and the owner of a service it creates.
#pragma once

#include <cstdint>

#include <vector>

#include "host/class_registry.h"
#include "host/host_api.h"
#include "host/kx_unknown.h"

// Every class the plug-ins registered. The host keeps it for the life of its
// session, so the references plug-ins take to it are not counted.
class HOST_API ClassRegistry : public IHostRegistry {
public:
    struct Registration {
        std::uint32_t identifier;
        std::uint32_t classID;
        ClassCreateProc createProc;
        ClassDestroyProc destroyProc;
        ClassSizeProc sizeProc;
        ClassAuxProc auxProc;
        std::uint64_t value1;
        std::uint64_t value2;
    };

    IKxUnknown* QueryInterface(std::uint32_t interfaceID) override;
    void AddRef() override {}
    void Release() override {}
    void RegisterClass(std::uint32_t identifier, std::uint32_t classID, ClassCreateProc createProc,
                       ClassDestroyProc destroyProc, ClassSizeProc sizeProc, ClassAuxProc auxProc,
                       std::uint64_t value1, std::uint64_t value2) override;

    // The last registration of classID, or null.
    const Registration* Find(std::uint32_t classID) const;
    // In the order they were made.
    const std::vector<Registration>& Registrations() const { return registrations_; }

private:
    std::vector<Registration> registrations_;
};

// Answers its registry for kRegistryInterfaceID (with a reference added) and
// null for everything else; a session without a registry answers null. It
// counts its references as the host's own session does, so that one taken or
// dropped where none should be shows; it never frees itself.
class HOST_API HostSession : public IKxUnknown {
public:
    explicit HostSession(IHostRegistry* registry) : registry_(registry) {}
    IKxUnknown* QueryInterface(std::uint32_t interfaceID) override;
    void AddRef() override { ++references_; }
    void Release() override { --references_; }

    // The host's own reference and those added since, less those released.
    std::int64_t References() const noexcept { return references_; }

private:
    IHostRegistry* registry_;
    std::int64_t references_ = 1;
};

// Makes session the session of the execution context for as long as it
// lives; the one before is current again afterwards.
class HOST_API CurrentSession {
public:
    explicit CurrentSession(IKxUnknown* session) noexcept;
    ~CurrentSession();
    CurrentSession(const CurrentSession&) = delete;
    CurrentSession& operator=(const CurrentSession&) = delete;

private:
    IKxUnknown* previous_;
};

// The object a service object that the host creates lives inside. It
// outlives its service, so references are not counted, and it offers no
// interface of its own.
class HOST_API ServiceOwner : public IKxUnknown {
public:
    IKxUnknown* QueryInterface(std::uint32_t interfaceID) override;
    void AddRef() override {}
    void Release() override {}
};
