#include "output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "text/shown.h"

namespace readings {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Links followed by hand, as many as the system follows.
constexpr int kMaxLinks = 40;

// The temporary being written, for the handler, which may only make
// async-signal-safe calls (a lock-free atomic is one): its name, and what to
// say when it cannot be removed, made beforehand; null when there is none.
struct Temporary {
    std::string name;
    std::string left;
};
std::atomic<const Temporary*> gTemporary = nullptr;
static_assert(std::atomic<const Temporary*>::is_always_lock_free);

extern "C" void RemoveTemporaryAndEnd(int signal) {
    if (const Temporary* temporary = gTemporary; temporary != nullptr && unlink(temporary->name.c_str()) != 0) {
        (void)!write(STDERR_FILENO, temporary->left.data(), temporary->left.size());
    }
    // The action is back to the default (SA_RESETHAND) and the signal held
    // until the handler returns, when it ends the program as it would have.
    raise(signal);
}

sigset_t EndingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kEndingSignals) sigaddset(&set, signal);
    return set;
}

// Where an output leads once its links are followed: one of this process's
// descriptors, or a name that is no link (or a link of /proc, which reads as
// no path), with its status if it exists.
struct Destination {
    int descriptor = -1;
    std::string name;
    bool exists = false;
    struct stat status {};
    int error = 0;
};

// The descriptor a name in a descriptor folder stands for, spelled as the
// system spells it (no sign, no leading zero); -1 for any other name.
int DescriptorNumber(const std::string& name) {
    bool number = !name.empty() && name.size() < 10 && name.find_first_not_of("0123456789") == std::string::npos &&
                  (name[0] != '0' || name == "0");
    return number ? std::stoi(name) : -1;
}

// Whether the system, guarding against links that others plant in shared
// folders (fs.protected_symlinks), would refuse to follow link in folder: a
// sticky folder that others may write, and a link of neither the caller nor
// the folder's owner. Links followed by hand get that guard whatever the
// machine's setting.
bool Planted(const struct stat& link, const struct stat& folder) {
    return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && link.st_uid != geteuid() &&
           link.st_uid != folder.st_uid;
}

// The folder part of name, "" for a bare name; and how it is looked up.
std::string FolderOf(const std::string& name) { return name.substr(0, name.rfind('/') + 1); }
const char* LookedUp(const std::string& folder) { return folder.empty() ? "." : folder.c_str(); }

// Applies that guard to the links the system follows on the way to name's
// last component, and to those their targets lead through; 0, EACCES for a
// planted one, or ELOOP for more than the system follows (links counts them).
int CheckWay(const std::string& name, int& links) {
    for (std::size_t end = name.find('/', 1); end != std::string::npos; end = name.find('/', end + 1)) {
        std::string component = name.substr(0, end);
        struct stat link {}, folder {};
        if (lstat(component.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) continue;
        std::string folderName = FolderOf(component);
        char target[PATH_MAX];
        ssize_t length = readlink(component.c_str(), target, sizeof target);
        if (stat(LookedUp(folderName), &folder) != 0 || length < 0 || length == static_cast<ssize_t>(sizeof target)) {
            continue;  // what cannot be looked up here is for the system to report
        }
        if (Planted(link, folder)) return EACCES;
        if (++links > kMaxLinks) return ELOOP;
        std::string through = target[0] == '/' ? std::string(target, length) : folderName + std::string(target, length);
        if (int error = CheckWay(through + "/", links); error != 0) return error;
    }
    return 0;
}

// Follows path by hand, link by link, with no real path: a real path may be
// too long to have, and it would pass a descriptor's name for the file
// behind it. A link of /proc is not followed: what it reads (pipe:[…],
// "/x (deleted)") need not be a path; it is written where it stands.
Destination Follow(const std::string& path) {
    // The folders of this process's descriptors under every name the system
    // gives them: /dev/fd, /proc/self/fd and each thread's
    // /proc/self/task/<tid>/fd (/proc/thread-self/fd among them). Each is held
    // open while names are compared with it, so that it keeps its inode
    // number (/proc may give a folder it let go a new one). One that cannot
    // be held (no descriptor left) leaves a name in /proc undecided: such a
    // name is refused, never taken for another process's and truncated.
    std::vector<std::pair<int, struct stat>> folders;
    int unheld = 0;
    auto hold = [&folders, &unheld](const std::string& name) {
        int fd = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat status {};
        if (fd >= 0 && fstat(fd, &status) == 0) {
            folders.push_back({fd, status});
            return;
        }
        if (errno != ENOENT && unheld == 0) unheld = errno;  // a thread that has ended has no folder
        if (fd >= 0) close(fd);
    };
    hold("/dev/fd");
    hold("/proc/self/fd");
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* task = readdir(tasks)) {
            if (task->d_name[0] != '.') hold("/proc/self/task/" + std::string(task->d_name) + "/fd");
        }
        closedir(tasks);
    } else if (errno != ENOENT && unheld == 0) {
        unheld = errno;
    }
    struct stat proc {};
    bool procFound = stat("/proc", &proc) == 0;
    Destination to{.name = path};
    int links = 0;
    for (;;) {
        std::string folderName = FolderOf(to.name);
        struct stat folder {};
        bool found = stat(LookedUp(folderName), &folder) == 0;
        bool inProc = procFound && found && folder.st_dev == proc.st_dev;
        for (const auto& [fd, descriptors] : folders) {
            if (found && folder.st_dev == descriptors.st_dev && folder.st_ino == descriptors.st_ino) {
                to.descriptor = DescriptorNumber(to.name.substr(folderName.size()));
            }
        }
        if (to.descriptor >= 0) break;
        if (inProc && unheld != 0) {
            to.error = unheld;
            break;
        }
        if (int way = 0, error = CheckWay(to.name, way); error != 0) {
            to.error = error;
            break;
        }
        // A name that cannot be looked up is for the temporary to report.
        to.exists = lstat(to.name.c_str(), &to.status) == 0;
        if (!to.exists || !S_ISLNK(to.status.st_mode) || inProc) break;
        if (found && Planted(to.status, folder)) {
            to.error = EACCES;
            break;
        }
        char target[PATH_MAX];
        ssize_t length = links == kMaxLinks ? -1 : readlink(to.name.c_str(), target, sizeof target);
        if (length < 0 || length == static_cast<ssize_t>(sizeof target)) {
            to.error = links == kMaxLinks ? ELOOP : length < 0 ? errno : ENAMETOOLONG;
            break;
        }
        ++links;
        to.name = target[0] == '/' ? std::string(target, length) : folderName + std::string(target, length);
    }
    for (const auto& [fd, descriptors] : folders) close(fd);
    return to;
}

// Whether the file at name holds text and no more.
bool Holds(const std::string& name, std::string_view text) {
    std::ifstream in(name, std::ios::binary);
    std::string held(text.size() + 1, '\0');
    in.read(held.data(), static_cast<std::streamsize>(held.size()));
    return static_cast<std::size_t>(in.gcount()) == text.size() && held.compare(0, text.size(), text) == 0;
}

// Writes all of text to fd; 0 or the reason it failed.
int WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Closes fd after the step that gave error (0 or the reason it failed); the
// first reason either failed, or 0.
int Closed(int fd, int error) { return close(fd) != 0 && error == 0 ? errno : error; }

// The access control list the system keeps beside a file's mode
// (system.posix_acl_access): a version, then entries of a tag, permissions
// and an id, each little-endian. Without one, the owner's, the group's and
// others' bits of the mode stand as entries of their own.
constexpr const char* kAccessList = "system.posix_acl_access";
enum EntryTag : std::uint16_t { kOwner = 0x01, kUser = 0x02, kGroup = 0x04, kMask = 0x10, kOthers = 0x20 };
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

// The list of the file at name, "" where it has none or its file system
// keeps none; 0 or the reason it could not be read.
int ReadAccessList(const std::string& name, std::string& list) {
#ifdef __linux__
    for (;;) {
        ssize_t size = getxattr(name.c_str(), kAccessList, nullptr, 0);
        if (size < 0) return errno == ENODATA || errno == ENOTSUP ? 0 : errno;
        list.assign(static_cast<std::size_t>(size), '\0');
        size = getxattr(name.c_str(), kAccessList, list.data(), list.size());
        if (size >= 0) return list.resize(static_cast<std::size_t>(size)), 0;
        if (errno != ERANGE) return errno;  // ERANGE: it grew meanwhile
    }
#else
    (void)name, (void)list;
    return 0;
#endif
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
// no one may read or write what the old file denied them: the old owner or
// the old group's members, who now fall to other entries, nor the new
// group's members, who were others before. Returns the mode's permission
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
    std::uint16_t oldOwnerMay = ownerKept ? 7 : *owner;
    std::uint16_t oldGroupMay = groupKept ? 7 : *group & (mask != nullptr ? *mask : 7);
    std::uint16_t othersMay = *others;
    for (AccessEntry& entry : entries) {
        if (entry.tag == kUser && entry.id == oldOwner) entry.permissions &= oldOwnerMay;
    }
    *group &= oldOwnerMay & (groupKept ? 7 : othersMay);
    *others &= oldOwnerMay & oldGroupMay;
    return static_cast<mode_t>(*owner << 6 | (mask != nullptr ? *mask : *group) << 3 | *others);
}

// Gives a temporary, once written (a write by a process without the privilege
// clears set-id bits), the owner, group, mode and access control list of the
// file it replaces, as far as the system lets it (root keeps the owner, a
// member of the group the group). A set-id bit stays only beside the owner or
// group it goes with, and where either is not kept no one gains access.
int TakeOver(int fd, const std::string& oldName, const struct stat& old) {
    std::string list;
    std::vector<AccessEntry> entries;
    if (int error = ReadAccessList(oldName, list); error != 0) return error;
    if (!ReadEntries(list, old.st_mode, entries)) return EINVAL;
    if (fchown(fd, old.st_uid, old.st_gid) != 0) (void)!fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    struct stat now {};
    if (fstat(fd, &now) != 0) return errno;
    bool ownerKept = now.st_uid == old.st_uid, groupKept = now.st_gid == old.st_gid;
    mode_t mode = (old.st_mode & 07000) | Narrowed(entries, old.st_uid, ownerKept, groupKept);
    if (!ownerKept) mode &= ~S_ISUID;
    if (!groupKept) mode &= ~S_ISGID;
    if (int error = WriteAccessList(fd, list.empty() ? list : WrittenEntries(entries)); error != 0) return error;
    return fchmod(fd, mode) != 0 ? errno : 0;
}

// Makes a new file readings_gen.XXXXXX in folder (as mkstemp does, but with
// the mode asked for, so that a new output gets what the system gives a new
// file there: 0666 less the umask, or its folder's default access list).
int MakeTemporary(std::string& temporary, mode_t mode) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int tries = 0; tries < 100; ++tries) {
        for (std::size_t i = temporary.size() - 6; i < temporary.size(); ++i) {
            temporary[i] = kLetters[arc4random_uniform(kLetters.size())];
        }
        int fd = open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Why an output could not be written, and a temporary left behind, if any.
struct Failure {
    Failure(int reason = 0) : error(reason) {}  // most failures are a reason alone
    int error;
    std::string leftTemporary;
    int leftBecause = 0;
};

// Puts a new file with text at name through a temporary beside it, short
// named so that any name the system allows can be replaced, which takes over
// from old (null for a new file); the temporary is removed on a failure.
Failure Replace(const std::string& name, const struct stat* old, std::string_view text) {
    Temporary temporary{FolderOf(name) + "readings_gen.XXXXXX", ""};
    // The ending signals are held while the temporary comes into being or
    // goes into place, so that the handler never sees a stale name.
    sigset_t ending = EndingSignals(), saved;
    sigprocmask(SIG_BLOCK, &ending, &saved);
    int fd = MakeTemporary(temporary.name, old != nullptr ? 0600 : 0666);
    Failure failure = fd < 0 ? errno : 0;
    if (fd >= 0) {
        temporary.left = "readings_gen: cannot remove the temporary " + text::Shown(temporary.name) + "\n";
        gTemporary = &temporary;
    }
    sigprocmask(SIG_SETMASK, &saved, nullptr);
    if (fd < 0) return failure;
    failure.error = WriteAll(fd, text);
    failure.error = Closed(fd, failure.error != 0 || old == nullptr ? failure.error : TakeOver(fd, name, *old));
    sigprocmask(SIG_BLOCK, &ending, &saved);
    if (failure.error == 0 && std::rename(temporary.name.c_str(), name.c_str()) != 0) failure.error = errno;
    if (failure.error != 0 && unlink(temporary.name.c_str()) != 0) {
        failure.leftTemporary = temporary.name;
        failure.leftBecause = errno;
    }
    gTemporary = nullptr;
    sigprocmask(SIG_SETMASK, &saved, nullptr);
    return failure;
}

// Puts text where an output leads. What is no regular file (a device, a
// pipe, a link of /proc) is opened as a shell opens it and written in place.
Failure Put(const Destination& to, std::string_view text) {
    if (to.error != 0) return to.error;
    if (to.descriptor >= 0) return WriteAll(to.descriptor, text);
    if (to.exists && S_ISDIR(to.status.st_mode)) return EISDIR;
    if (to.exists && !S_ISREG(to.status.st_mode)) {
        int fd = open(to.name.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        return fd < 0 ? errno : Closed(fd, WriteAll(fd, text));
    }
    if (to.exists && Holds(to.name, text)) return {};
    return Replace(to.name, to.exists ? &to.status : nullptr, text);
}

}  // namespace

std::runtime_error SystemError(const std::string& path, const std::string& what, int error) {
    return std::runtime_error(text::Shown(path) + ": " + what + ": " + std::generic_category().message(error));
}

void SetUpSignals() {
    signal(SIGXFSZ, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndEnd;
    action.sa_mask = EndingSignals();
    action.sa_flags = SA_RESETHAND;
    for (int signal : kEndingSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
            sigaction(signal, &action, nullptr);
        }
    }
}

void WriteOutput(const std::string& path, std::string_view text) {
    Failure failure = Put(Follow(path), text);
    if (failure.error == 0) return;
    if (failure.leftTemporary.empty()) throw SystemError(path, "cannot write", failure.error);
    throw std::runtime_error(std::string(SystemError(path, "cannot write", failure.error).what()) +
                             "; cannot remove the temporary " + text::Shown(failure.leftTemporary) + ": " +
                             std::generic_category().message(failure.leftBecause));
}

}  // namespace readings
