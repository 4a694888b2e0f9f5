// The plug-in's record of its resource file, which the host's resource access reads.
#pragma once

#include "host/resource_file.h"

using ResourceFileInfo = MBaseResourceAccess::ResourceFileInfo;

// The host reads this layout through a pointer: it must not change.
static_assert(sizeof(ResourceFileInfo) == 32);
static_assert(offsetof(ResourceFileInfo, fileState) == 0);
static_assert(offsetof(ResourceFileInfo, auxState) == 2);
static_assert(offsetof(ResourceFileInfo, auxIndex) == 4);
static_assert(offsetof(ResourceFileInfo, hasReference) == 8);
static_assert(offsetof(ResourceFileInfo, alignment) == 10);
static_assert(offsetof(ResourceFileInfo, resourceFile) == 16);
static_assert(offsetof(ResourceFileInfo, hostReference) == 24);

extern constinit ResourceFileInfo gResourceFileInfo;

// Records the host's reference to the resource file.
void SetResourceFileReference(const FzFile* reference) noexcept;

// Resource access bound to gResourceFileInfo.
class MResourceAccess final : public MBaseResourceAccess {
public:
    MResourceAccess() : MBaseResourceAccess(&gResourceFileInfo) {}
};
