// The host's class registry, reached through the current session.
#pragma once

#include <cstdint>

#include "host/host_api.h"
#include "host/kx_unknown.h"

// Interface under which a session answers its class registry.
inline constexpr std::uint32_t kRegistryInterfaceID = 260;

// The functions through which the host creates, destroys and sizes the
// objects of a registered class.
using ClassCreateProc = IKxUnknown* (*)(IKxUnknown* owner);
using ClassDestroyProc = void (*)(IKxUnknown* object);
using ClassSizeProc = std::uint64_t (*)();
using ClassAuxProc = void (*)();

class IHostRegistry : public IKxUnknown {
public:
    virtual void RegisterClass(std::uint32_t identifier, std::uint32_t classID, ClassCreateProc createProc,
                               ClassDestroyProc destroyProc, ClassSizeProc sizeProc, ClassAuxProc auxProc,
                               std::uint64_t value1, std::uint64_t value2) = 0;

protected:
    ~IHostRegistry() = default;
};

// The session of the current execution context, or null.
HOST_API IKxUnknown* GetExecutionContextSession();
