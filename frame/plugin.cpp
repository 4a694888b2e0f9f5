#include "frame/plugin.h"

#include "frame/resource_access.h"
#include "frame/startup_service.h"
#include "service/class_list.h"
#include "service/rubydata.h"

namespace {

// The library's static set-up in the one order that holds whatever the link
// order: the start-up service's node, then the reading service's node (so
// the list reads Rubydata first), then the plug-in object below.
struct ClassListAtLoad {
    ClassListAtLoad() noexcept {
        LinkStartShutClassNode();
        LinkRubydataClassNode();
    }
};

ClassListAtLoad gClassListAtLoad;

// Gives the registry back however registration ends.
class RegistryReference {
public:
    explicit RegistryReference(IHostRegistry* registry) noexcept : registry_(registry) {}
    RegistryReference(const RegistryReference&) = delete;
    RegistryReference& operator=(const RegistryReference&) = delete;
    ~RegistryReference() { registry_->Release(); }
    IHostRegistry* operator->() const noexcept { return registry_; }

private:
    IHostRegistry* registry_;
};

}  // namespace

// Constructed after the class list is linked (same unit, later definition);
// destroyed when the library is unloaded.
PlugIn gPlugIn;

IPlugIn* GetPlugIn() { return &gPlugIn; }

PlugIn::~PlugIn() {
    delete gResourceFileInfo.resourceFile;
    gResourceFileInfo.resourceFile = nullptr;
}

void PlugIn::PrepareResourceFile(const FzFile* reference) {
    // ZFile's operator new; if the constructor throws, the block goes back
    // through ZFile's operator delete and the record is untouched.
    FzFile* file = new FzFile();
    // The plug-in owns the file it replaces.
    delete gResourceFileInfo.resourceFile;
    gResourceFileInfo.resourceFile = file;
    if (reference != nullptr) SetResourceFileReference(reference);
}

FzFile PlugIn::CopyResourceFile() {
    MResourceAccess access;
    return access.GetResourceFile();
}

void PlugIn::RegisterClassesWithHost(std::uint32_t identifier) { RegisterClassNodes(identifier); }

void RegisterClassNodes(std::uint32_t identifier) {
    IKxUnknown* session = GetExecutionContextSession();
    if (session == nullptr) return;
    auto* answer = static_cast<IHostRegistry*>(session->QueryInterface(kRegistryInterfaceID));
    if (answer == nullptr) return;
    RegistryReference registry(answer);
    for (const ClassNode* node = ClassNodeList; node != nullptr; node = node->nextNode) {
        registry->RegisterClass(identifier, node->classID, node->createProc, node->destroyProc, node->sizeProc,
                                node->auxProc, node->value1, node->value2);
    }
}
