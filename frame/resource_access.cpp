#include "frame/resource_access.h"

// Holds its initial values from load on, without code.
constinit ResourceFileInfo gResourceFileInfo{1, 0, -1, 0, {}, nullptr, nullptr};

void SetResourceFileReference(const FzFile* reference) noexcept {
    gResourceFileInfo.auxState = 0;
    gResourceFileInfo.auxIndex = -1;
    gResourceFileInfo.hostReference = reference;
    gResourceFileInfo.hasReference = 1;
    gResourceFileInfo.fileState = 0;
}
