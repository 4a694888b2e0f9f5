// A plug-in module that fails in one way, chosen by FAULT when it is built,
// for the stand-in host program's tests: the host must report each with a
// message and status 1.
#include <cstdint>

#include "host/class_registry.h"
#include "host/plugin_interfaces.h"
#include "service/class_list.h"

namespace {

#define NO_PLUGIN 1
#define THROWS_ON_REGISTRATION 2
#define THROWS_ON_CREATION 3
#define REGISTERS_NOTHING 4

// Not a std::exception, and defined in this module only.
struct Fault {
    ~Fault() {}
};

IKxUnknown* ThrowOnCreation(IKxUnknown*) { throw Fault(); }
void DestroyNothing(IKxUnknown*) {}
std::uint64_t NoSize() { return 0; }
void NoAux() {}

class FaultyPlugIn : public IPlugIn {
public:
    int FixedAnswerA() override { return 0; }
    int FixedAnswerB() override { return 0; }
    int FixedAnswerC() override { return 0; }
    int FixedAnswerD() override { return 0; }
    void EmptyOperation() override {}
    std::uint32_t GetAssignedID() override { return 0; }
    void SetAssignedID(std::uint32_t) override {}
    void PrepareResourceFile(const FzFile*) override {}
    FzFile CopyResourceFile() override { return FzFile(); }
    void RegisterClassesWithHost(std::uint32_t identifier) override {
        if (FAULT == THROWS_ON_REGISTRATION) throw Fault();
        if (FAULT == REGISTERS_NOTHING) return;
        auto* registry = static_cast<IHostRegistry*>(GetExecutionContextSession()->QueryInterface(kRegistryInterfaceID));
        registry->RegisterClass(identifier, kRubydataClassID, ThrowOnCreation, DestroyNothing, NoSize, NoAux, 0, 0);
        registry->Release();
    }
};

FaultyPlugIn gPlugIn;

}  // namespace

extern "C" __attribute__((visibility("default"))) IPlugIn* GetPlugIn() {
    return FAULT == NO_PLUGIN ? nullptr : &gPlugIn;
}
