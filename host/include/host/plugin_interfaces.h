// Interfaces that the host calls on a plug-in and on its start-up service.
#pragma once

#include <cstdint>

#include "host/kx_unknown.h"
#include "host/resource_file.h"

class IPlugIn {
public:
    virtual int FixedAnswerA() = 0;
    virtual int FixedAnswerB() = 0;
    virtual int FixedAnswerC() = 0;
    virtual int FixedAnswerD() = 0;
    virtual void EmptyOperation() = 0;
    virtual std::uint32_t GetAssignedID() = 0;
    virtual void SetAssignedID(std::uint32_t identifier) = 0;
    virtual void PrepareResourceFile(const FzFile* reference) = 0;
    virtual FzFile CopyResourceFile() = 0;
    virtual void RegisterClassesWithHost(std::uint32_t identifier) = 0;
    virtual ~IPlugIn() = default;
};

// The host's entry into a plug-in library.
using GetPlugInProc = IPlugIn* (*)();

class IStartupShutdownService : public IKxUnknown {
public:
    virtual void Startup() = 0;
    virtual void Shutdown() = 0;
    virtual ~IStartupShutdownService() = default;
};
