// The plug-in object through which the host talks to the library.
#pragma once

#include <cstdint>

#include "host/plugin_interfaces.h"

class PlugIn final : public IPlugIn {
public:
    PlugIn() noexcept : assignedID(0) {}
    ~PlugIn() override;
    PlugIn(const PlugIn&) = delete;
    PlugIn& operator=(const PlugIn&) = delete;

    int FixedAnswerA() override { return 1; }
    int FixedAnswerB() override { return 1; }
    int FixedAnswerC() override { return 0; }
    int FixedAnswerD() override { return 1; }
    void EmptyOperation() override {}
    std::uint32_t GetAssignedID() override { return assignedID; }
    void SetAssignedID(std::uint32_t identifier) override { assignedID = identifier; }
    void PrepareResourceFile(const FzFile* reference) override;
    FzFile CopyResourceFile() override;
    void RegisterClassesWithHost(std::uint32_t identifier) override;

    std::uint32_t assignedID;
};

// Hands every class of the class list to the current session's registry.
void RegisterClassNodes(std::uint32_t identifier);

// The library's one export.
extern "C" __attribute__((visibility("default"))) IPlugIn* GetPlugIn();
