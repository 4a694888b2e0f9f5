#include "access_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "descriptor.h"
#include "same_file.h"

namespace readings {
namespace {

// The access control list the system keeps beside a file's mode
// (system.posix_acl_access): a version, then entries of a tag, permissions
// and an id, each little-endian. Without one, the owner's, the group's and
// others' bits of the mode stand as entries of their own.
constexpr const char* kAccessList = "system.posix_acl_access";
enum EntryTag : std::uint16_t { kOwner = 0x01, kUser = 0x02, kGroup = 0x04, kNamedGroup = 0x08, kMask = 0x10, kOthers = 0x20 };
struct AccessEntry {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id;
};
constexpr std::size_t kListHeader = 4, kEntrySize = 8;
constexpr std::uint32_t kListVersion = 2;

std::uint32_t Little(const std::string& bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void PutLittle(std::string& bytes, std::uint32_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i, value >>= 8) bytes += static_cast<char>(value & 0xFF);
}

// Gives fd the list, or none: a temporary may have taken a list from its
// folder's default that the old file did not have.
int WriteAccessList(int fd, const std::string& list) {
#ifdef __linux__
    if (!list.empty()) return fsetxattr(fd, kAccessList, list.data(), list.size(), 0) != 0 ? errno : 0;
    return fremovexattr(fd, kAccessList) != 0 && errno != ENODATA && errno != ENOTSUP ? errno : 0;
#else
    (void)fd, (void)list;
    return 0;
#endif
}

// The entries of a list as the system stores it, or those of mode where
// there is none; false for a list of another form.
bool ReadEntries(const std::string& list, mode_t mode, std::vector<AccessEntry>& entries) {
    if (list.empty()) {
        entries = {{kOwner, static_cast<std::uint16_t>(mode >> 6 & 7), 0},
                   {kGroup, static_cast<std::uint16_t>(mode >> 3 & 7), 0},
                   {kOthers, static_cast<std::uint16_t>(mode & 7), 0}};
        return true;
    }
    if (list.size() < kListHeader || (list.size() - kListHeader) % kEntrySize != 0 ||
        Little(list, 0, 4) != kListVersion) {
        return false;
    }
    for (std::size_t at = kListHeader; at < list.size(); at += kEntrySize) {
        entries.push_back({static_cast<std::uint16_t>(Little(list, at, 2)),
                           static_cast<std::uint16_t>(Little(list, at + 2, 2)), Little(list, at + 4, 4)});
    }
    auto one = [&entries](std::uint16_t tag) {
        return std::count_if(entries.begin(), entries.end(), [tag](const AccessEntry& e) { return e.tag == tag; }) == 1;
    };
    return one(kOwner) && one(kGroup) && one(kOthers);
}

#ifdef __linux__
// The list of the file at path, not following a link; 0 or the reason it
// could not be read.
int ReadNamed(const std::string& path, std::string& list) {
    for (;;) {
        ssize_t size = lgetxattr(path.c_str(), kAccessList, nullptr, 0);
        if (size < 0) return errno == ENODATA || errno == ENOTSUP ? 0 : errno;
        list.assign(static_cast<std::size_t>(size), '\0');
        size = lgetxattr(path.c_str(), kAccessList, list.data(), list.size());
        if (size >= 0) {
            list.resize(static_cast<std::size_t>(size));
            return 0;
        }
        if (errno != ERANGE) return errno;  // ERANGE: it grew meanwhile
    }
}
#endif

std::string WrittenEntries(const std::vector<AccessEntry>& entries) {
    std::string list;
    PutLittle(list, kListVersion, 4);
    for (const AccessEntry& entry : entries) {
        PutLittle(list, entry.tag, 2);
        PutLittle(list, entry.permissions, 2);
        PutLittle(list, entry.id, 4);
    }
    return list;
}

// Narrows the entries of a file whose owner or group is not kept, so that
// no one may read or write what the old file denied them: not the old owner,
// who now falls to other entries (named groups among them), nor the old
// group's members, who fall to others, nor the new group's members, who were
// others or members of named groups before. Returns the mode's permission
// bits for the entries (the mask's as the group's where there is one).
mode_t Narrowed(std::vector<AccessEntry>& entries, uid_t oldOwner, bool ownerKept, bool groupKept) {
    auto permissions = [&entries](std::uint16_t tag) -> std::uint16_t* {
        for (AccessEntry& entry : entries) {
            if (entry.tag == tag) return &entry.permissions;
        }
        return nullptr;
    };
    std::uint16_t* owner = permissions(kOwner);
    std::uint16_t* group = permissions(kGroup);
    std::uint16_t* others = permissions(kOthers);
    std::uint16_t* mask = permissions(kMask);
    std::uint16_t maskMay = mask != nullptr ? *mask : 7;
    std::uint16_t oldOwnerMay = ownerKept ? 7 : *owner;
    std::uint16_t oldGroupMay = groupKept ? 7 : *group & maskMay;
    std::uint16_t newGroupMay = groupKept ? 7 : *others;
    for (AccessEntry& entry : entries) {
        if (entry.tag == kNamedGroup && !groupKept) newGroupMay &= entry.permissions & maskMay;
        if ((entry.tag == kUser && entry.id == oldOwner) || entry.tag == kNamedGroup) entry.permissions &= oldOwnerMay;
    }
    *group &= oldOwnerMay & newGroupMay;
    *others &= oldOwnerMay & oldGroupMay;
    return static_cast<mode_t>(*owner << 6 | (mask != nullptr ? *mask : *group) << 3 | *others);
}

}  // namespace

int ReadAccessList(int folder, const std::string& name, std::string& list) {
#ifdef __linux__
    // A list can be read where its file cannot, but only by a name: there is
    // no form of the call relative to a folder's descriptor (before Linux
    // 6.13), nor one for a descriptor that O_PATH opened. The name is looked
    // up from its folder through the procfs that shows this process's
    // descriptors where it does; else from the folder made the working one
    // for the moment, which takes leave to search the working one to return.
    std::string shown = "/proc/self/fd/" + std::to_string(folder);
    struct stat through {}, held {};
    if (stat(shown.c_str(), &through) == 0 && fstat(folder, &held) == 0 && SameFile(through, held)) {
        return ReadNamed(shown + "/" + name, list);
    }
    Descriptor here(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!here) return errno;
    if (fchdir(folder) != 0) return errno;
    int error = ReadNamed(name, list);
    if (fchdir(here.get()) != 0 && error == 0) error = errno;
    return error;
#else
    (void)folder, (void)name, (void)list;
    return 0;
#endif
}

int CarryAccess(int fd, const std::string& list, const struct stat& old, const struct stat& now,
                mode_t& permissions) {
    std::vector<AccessEntry> entries;
    if (!ReadEntries(list, old.st_mode, entries)) return EINVAL;
    permissions = Narrowed(entries, old.st_uid, now.st_uid == old.st_uid, now.st_gid == old.st_gid);
    return WriteAccessList(fd, list.empty() ? list : WrittenEntries(entries));
}

}  // namespace readings
