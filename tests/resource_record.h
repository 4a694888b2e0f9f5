// The host's resource-file record as text, field by field and its alignment
// bytes too, so that a comparison that fails names what differs.
#pragma once

#include <sstream>
#include <string>

#include "host/resource_file.h"

inline std::string RecordFields(const MBaseResourceAccess::ResourceFileInfo& record) {
    std::ostringstream out;
    out << "fileState " << record.fileState << ", auxState " << record.auxState << ", auxIndex " << record.auxIndex
        << ", hasReference " << record.hasReference << ", alignment";
    for (unsigned byte : record.alignment) out << ' ' << byte;
    out << ", resourceFile " << static_cast<const void*>(record.resourceFile) << ", hostReference "
        << static_cast<const void*>(record.hostReference);
    return out.str();
}
