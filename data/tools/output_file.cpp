#include "output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "access_list.h"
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

// Where the link at name, in the folder folderName, leads: its target as it
// stands where absolute, else from that folder; 0 or the reason it cannot be read.
int LinkTarget(const std::string& name, const std::string& folderName, std::string& target) {
    char read[PATH_MAX];
    ssize_t length = readlink(name.c_str(), read, sizeof read);
    if (length < 0) return errno;
    if (length == static_cast<ssize_t>(sizeof read)) return ENAMETOOLONG;
    target = read[0] == '/' ? std::string(read, length) : folderName + std::string(read, length);
    return 0;
}

// Applies that guard to the links the system follows on the way to name's
// last component, and to those their targets lead through; 0, EACCES for a
// planted one, or ELOOP for more than the system follows (links counts them).
int CheckWay(const std::string& name, int& links) {
    for (std::size_t end = name.find('/', 1); end != std::string::npos; end = name.find('/', end + 1)) {
        std::string component = name.substr(0, end);
        struct stat link {}, folder {};
        if (lstat(component.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) continue;
        std::string folderName = FolderOf(component), target;
        if (stat(LookedUp(folderName), &folder) != 0 || LinkTarget(component, folderName, target) != 0) {
            continue;  // what cannot be looked up here is for the system to report
        }
        if (Planted(link, folder)) return EACCES;
        if (++links > kMaxLinks) return ELOOP;
        if (int error = CheckWay(target + "/", links); error != 0) return error;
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
        std::string target;
        if (int error = links == kMaxLinks ? ELOOP : LinkTarget(to.name, folderName, target); error != 0) {
            to.error = error;
            break;
        }
        ++links;
        to.name = target;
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

// Gives a temporary, once written (a write by a process without the privilege
// clears set-id bits), the owner, group, mode and access control list of the
// file it replaces, as far as the system lets it (root keeps the owner, a
// member of the group the group). A set-id bit stays only beside the owner or
// group it goes with, and where either is not kept no one gains access.
int TakeOver(int fd, const std::string& oldName, const struct stat& old) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0) (void)!fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    struct stat now {};
    mode_t permissions = 0;
    if (fstat(fd, &now) != 0) return errno;
    if (int error = CarryAccess(fd, oldName, old, now, permissions); error != 0) return error;
    mode_t mode = (old.st_mode & 07000) | permissions;
    if (now.st_uid != old.st_uid) mode &= ~S_ISUID;
    if (now.st_gid != old.st_gid) mode &= ~S_ISGID;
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
