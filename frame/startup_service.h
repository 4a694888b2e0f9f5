// The plug-in's start-up/shut-down service; both of its operations do nothing.
#pragma once

#include <cstdint>

#include "host/plugin_interfaces.h"
#include "service/host_heap_object.h"

class VrnstartShut final : public CKxUnknown<IStartupShutdownService>, public HostHeapObject {
public:
    explicit VrnstartShut(IKxUnknown* owner) noexcept : CKxUnknown<IStartupShutdownService>(owner) {}
    void Startup() override {}
    void Shutdown() override {}
};

IKxUnknown* CreateStartShut(IKxUnknown* owner);
void DestroyStartShut(IKxUnknown* object) noexcept;
std::uint64_t StartShutSize();

// Links the class node of VrnstartShut at the head of the class list; called once at load.
void LinkStartShutClassNode() noexcept;
