#include "path_walk.h"

#include <fcntl.h>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>

#include "same_file.h"

namespace readings {
namespace {

constexpr int kMaxLinks = 40;
// The inode number of a procfs's root folder.
constexpr ino_t kProcRootInode = 1;

// Folders are opened only to be walked from. With O_PATH that needs no leave
// to read them (a folder of mode 0711 is walked, as the system walks it), and
// a link can be opened itself, so that the link checked is the link read.
#ifdef O_PATH
constexpr int kLookFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
constexpr int kFollowFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kLookFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr int kFollowFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

struct Folder {
    Descriptor fd;
    struct stat status {};
    bool procfs = false;
};

bool InProcfs(int fd) {
#ifdef __linux__
    struct statfs system {};
    return fstatfs(fd, &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
#else
    (void)fd;
    return false;
#endif
}

// Takes fd as a folder to walk from; 0 or the reason it cannot be.
int TakeFolder(int fd, Folder& folder) {
    folder.fd = Descriptor(fd);
    if (!folder.fd || fstat(fd, &folder.status) != 0) return errno;
    if (!S_ISDIR(folder.status.st_mode)) return ENOTDIR;
    folder.procfs = InProcfs(fd);
    return 0;
}

// Whether folder is the root of a procfs, whose own links (self,
// thread-self, net) are text, walked as the system walks it.
bool ProcRoot(const Folder& folder) { return folder.procfs && folder.status.st_ino == kProcRootInode; }

// Whether folder, held open, is where the system shows this process's
// descriptors, told by what it is rather than by the way to it: in a procfs,
// the very folder that procfs's self/fd names (<pid>/fd, its root two levels
// up) or its thread-self/fd (<pid>/task/<tid>/fd, four); where there is no
// procfs, the folder /dev/fd is (fdescfs). 0 or the reason it cannot be told.
int OwnDescriptors(const Folder& folder, bool& own) {
    struct stat named {};
    own = false;
    if (!folder.procfs) {
#ifndef __linux__
        own = stat("/dev/fd", &named) == 0 && SameFile(named, folder.status);
#endif
        return 0;
    }
    constexpr const char* kShown[][2] = {{"../..", "self/fd"}, {"../../../..", "thread-self/fd"}};
    for (const auto& [up, name] : kShown) {
        Folder root;
        if (int error = TakeFolder(openat(folder.fd.get(), up, kFollowFlags), root); error != 0) return error;
        // Past the root of its mount, ".." leaves the procfs.
        if (ProcRoot(root) && root.status.st_dev == folder.status.st_dev) {
            own = fstatat(root.fd.get(), name, &named, 0) == 0 && SameFile(named, folder.status);
            return 0;
        }
    }
    return 0;
}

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
// the folder's owner.
bool Planted(const struct stat& link, const struct stat& folder) {
    return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && link.st_uid != geteuid() &&
           link.st_uid != folder.st_uid;
}

// What a name in a folder is, looked up once without following it: its
// status, and a descriptor of a folder or (with O_PATH) of a link.
struct Looked {
    int error = 0;
    struct stat status {};
    Descriptor fd;
};

Looked Look(const Folder& in, const std::string& name) {
    Looked looked;
#ifdef O_PATH
    looked.fd = Descriptor(openat(in.fd.get(), name.c_str(), kLookFlags));
    if (!looked.fd || fstat(looked.fd.get(), &looked.status) != 0) looked.error = errno;
#else
    if (fstatat(in.fd.get(), name.c_str(), &looked.status, AT_SYMLINK_NOFOLLOW) != 0) {
        looked.error = errno;
    } else if (S_ISDIR(looked.status.st_mode)) {
        looked.fd = Descriptor(openat(in.fd.get(), name.c_str(), kLookFlags));
        if (!looked.fd || fstat(looked.fd.get(), &looked.status) != 0) looked.error = errno;
    }
#endif
    return looked;
}

// The text of the link name in folder, or (with O_PATH) of the link looked
// up; 0 or the reason it cannot be read.
int LinkText(const Folder& folder, const std::string& name, const Looked& link, std::string& text) {
    char read[PATH_MAX];
#ifdef O_PATH
    (void)folder, (void)name;
    ssize_t length = readlinkat(link.fd.get(), "", read, sizeof read);
#else
    (void)link;
    ssize_t length = readlinkat(folder.fd.get(), name.c_str(), read, sizeof read);
#endif
    if (length < 0) return errno;
    if (length == static_cast<ssize_t>(sizeof read)) return ENAMETOOLONG;
    if (length == 0) return ENOENT;  // an empty link leads nowhere
    text.assign(read, static_cast<std::size_t>(length));
    return 0;
}

// One walk: the folder reached, the links followed so far.
class Walk {
public:
    PathEnd To(const std::string& path);

private:
    int Start(bool absolute);
    int Enter(int fd, const std::string& shown);
    PathEnd Stop(int error);
    PathEnd End(const std::string& name, const Looked& looked);

    Folder at_;
    std::string shown_;
    int links_ = 0;
};

// Starts from the root folder, or the working one.
int Walk::Start(bool absolute) {
    at_.fd.Reset();  // one descriptor less needed
    shown_ = absolute ? "/" : "";
    return Enter(open(absolute ? "/" : ".", kFollowFlags), "");
}

// Goes on from the folder fd, reached by shown.
int Walk::Enter(int fd, const std::string& shown) {
    Folder folder;
    if (int error = TakeFolder(fd, folder); error != 0) return error;
    at_ = std::move(folder);
    shown_ += shown;
    return 0;
}

PathEnd Walk::Stop(int error) {
    PathEnd end;
    end.error = error;
    return end;
}

PathEnd Walk::End(const std::string& name, const Looked& looked) {
    PathEnd end;
    end.folder = std::move(at_.fd);
    end.name = name;
    end.shownFolder = shown_;
    end.inProcfs = at_.procfs;
    end.exists = looked.error == 0;
    end.status = looked.status;
    return end;
}

PathEnd Walk::To(const std::string& path) {
    if (int error = Start(!path.empty() && path[0] == '/'); error != 0) return Stop(error);
    std::string rest = path;
    std::size_t at = 0;
    for (;;) {
        at = rest.find_first_not_of('/', at);
        if (at == std::string::npos) return Stop(EISDIR);  // the path ends at a folder
        std::size_t next = std::min(rest.find('/', at), rest.size());
        std::string name = rest.substr(at, next - at);
        at = next;
        bool last = next == rest.size();
        bool folderOnly = !last && rest.find_first_not_of('/', next) == std::string::npos;  // "name/"
        if (name == ".") continue;
        if (name == "..") {
            if (int error = Enter(openat(at_.fd.get(), "..", kFollowFlags), "../"); error != 0) return Stop(error);
            continue;
        }
        if (int descriptor = DescriptorNumber(name); last && descriptor >= 0) {
            bool own = false;
            if (int error = OwnDescriptors(at_, own); error != 0) return Stop(error);
            if (own) {
                if (++links_ > kMaxLinks) return Stop(ELOOP);  // the name is a link, as the system counts it
                PathEnd end;
                end.descriptor = descriptor;
                return end;
            }
        }
        Looked looked = Look(at_, name);
        if (last && looked.error == ENOENT) return End(name, looked);
        if (folderOnly && looked.error == ENOENT) return Stop(EISDIR);  // as a shell's "name/" is refused
        if (looked.error != 0) return Stop(looked.error);
        if (S_ISLNK(looked.status.st_mode)) {
            if (++links_ > kMaxLinks) return Stop(ELOOP);
            if (at_.procfs && last) return End(name, looked);
            // A link of a procfs that leads where a process stands (a
            // descriptor, cwd, root) has text that need not be a path: the
            // system follows it.
            if (at_.procfs && !ProcRoot(at_)) {
                looked.fd.Reset();
                if (int error = Enter(openat(at_.fd.get(), name.c_str(), kFollowFlags), name + "/"); error != 0) {
                    return Stop(error);
                }
                continue;
            }
            if (Planted(looked.status, at_.status)) return Stop(EACCES);
            std::string target;
            if (int error = LinkText(at_, name, looked, target); error != 0) return Stop(error);
            rest = target + rest.substr(at);
            at = 0;
            if (target[0] == '/') {
                looked.fd.Reset();
                if (int error = Start(true); error != 0) return Stop(error);
            }
            continue;
        }
        if (last) return End(name, looked);
        if (!S_ISDIR(looked.status.st_mode)) return Stop(ENOTDIR);
        if (int error = Enter(looked.fd.Release(), name + "/"); error != 0) return Stop(error);
    }
}

}  // namespace

PathEnd WalkPath(const std::string& path) { return Walk().To(path); }

}  // namespace readings
