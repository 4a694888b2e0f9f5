// The host's file location and its access to a plug-in's resource file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/host_api.h"

namespace tarvo::qzk {

// Base of the host's file objects, which have an allocator of their own.
class HOST_API ZFile {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;
};

}  // namespace tarvo::qzk

class HOST_API FzFile : public tarvo::qzk::ZFile {
public:
    FzFile();
    explicit FzFile(std::string path);
    FzFile(const FzFile& other);
    FzFile& operator=(const FzFile&) = delete;
    virtual ~FzFile();

    const std::string& Path() const noexcept { return path_; }

private:
    std::string path_;
};

class HOST_API MBaseResourceAccess {
public:
    // The record through which a plug-in tells the host about its resource file.
    struct ResourceFileInfo {
        std::uint16_t fileState;
        std::uint16_t auxState;
        std::int32_t auxIndex;
        std::uint16_t hasReference;
        std::uint8_t alignment[6];
        FzFile* resourceFile;             // owned by the plug-in
        const FzFile* hostReference;      // the host's
    };

    explicit MBaseResourceAccess(ResourceFileInfo* info);
    MBaseResourceAccess(const MBaseResourceAccess&) = delete;
    MBaseResourceAccess& operator=(const MBaseResourceAccess&) = delete;
    virtual ~MBaseResourceAccess();

    // The resource file the record names: the host's reference when one was
    // recorded, else the plug-in's file, else an empty path. Valid
    // while this access object lives.
    virtual const FzFile& GetResourceFile();

private:
    ResourceFileInfo* info_;
};
