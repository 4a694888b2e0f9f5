#include "output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "access_list.h"
#include "same_file.h"
#include "text/shown.h"

namespace readings {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary being written, for the handler, which may only make
// async-signal-safe calls (a lock-free atomic is one): its folder and name,
// and what to say when it cannot be removed, made beforehand; null when
// there is none.
struct Temporary {
    int folder;
    std::string name;
    std::string left;
};
std::atomic<const Temporary*> gTemporary = nullptr;
static_assert(std::atomic<const Temporary*>::is_always_lock_free);

extern "C" void RemoveTemporaryAndEnd(int signal) {
    if (const Temporary* temporary = gTemporary;
        temporary != nullptr && unlinkat(temporary->folder, temporary->name.c_str(), 0) != 0) {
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

// Whether the file name in folder holds text and no more.
bool Holds(int folder, const std::string& name, std::string_view text) {
    Descriptor fd(openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    std::string held(text.size() + 1, '\0');
    std::size_t got = 0;
    while (fd && got < held.size()) {
        ssize_t read = ::read(fd.get(), held.data() + got, held.size() - got);
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) break;
        got += static_cast<std::size_t>(read);
    }
    return fd && got == text.size() && held.compare(0, text.size(), text) == 0;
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
// clears set-id bits), the owner, group, mode and access control list (list)
// of the file it replaces, as far as the system lets it (root keeps the
// owner, a member of the group the group). A set-id bit stays only beside the
// owner or group it goes with, and where either is not kept no one gains access.
int TakeOver(int fd, const std::string& list, const struct stat& old) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0) (void)!fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    struct stat now {};
    mode_t permissions = 0;
    if (fstat(fd, &now) != 0) return errno;
    if (int error = CarryAccess(fd, list, old, now, permissions); error != 0) return error;
    mode_t mode = (old.st_mode & 07000) | permissions;
    if (now.st_uid != old.st_uid) mode &= ~S_ISUID;
    if (now.st_gid != old.st_gid) mode &= ~S_ISGID;
    return fchmod(fd, mode) != 0 ? errno : 0;
}

// Makes a new file readings_gen.XXXXXX in folder (as mkstemp does, but with
// the mode asked for, so that a new output gets what the system gives a new
// file there: 0666 less the umask, or its folder's default access list).
int MakeTemporary(int folder, std::string& temporary, mode_t mode) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int tries = 0; tries < 100; ++tries) {
        for (std::size_t i = temporary.size() - 6; i < temporary.size(); ++i) {
            temporary[i] = kLetters[arc4random_uniform(kLetters.size())];
        }
        int fd = openat(folder, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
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

// Puts a new file with text where the walk ended, through a temporary made,
// renamed and removed in the folder it reached, short named so that any name
// the system allows can be replaced. It takes over from the old file, if any;
// the temporary is removed on a failure.
Failure Replace(const PathEnd& to, std::string_view text) {
    // The old file's list is read first, so that no more than two
    // descriptors are ever open at once.
    std::string list;
    if (to.exists) {
        if (int error = ReadAccessList(to.folder.get(), to.name, list); error != 0) return error;
    }
    Temporary temporary{to.folder.get(), "readings_gen.XXXXXX", ""};
    // The ending signals are held while the temporary comes into being or
    // goes into place, so that the handler never sees a stale name.
    sigset_t ending = EndingSignals(), saved;
    sigprocmask(SIG_BLOCK, &ending, &saved);
    int fd = MakeTemporary(to.folder.get(), temporary.name, to.exists ? 0600 : 0666);
    Failure failure = fd < 0 ? errno : 0;
    if (fd >= 0) {
        temporary.left = "readings_gen: cannot remove the temporary " + text::Shown(to.shownFolder + temporary.name) + "\n";
        gTemporary = &temporary;
    }
    sigprocmask(SIG_SETMASK, &saved, nullptr);
    if (fd < 0) return failure;
    failure.error = WriteAll(fd, text);
    failure.error = Closed(fd, failure.error != 0 || !to.exists ? failure.error : TakeOver(fd, list, to.status));
    sigprocmask(SIG_BLOCK, &ending, &saved);
    if (failure.error == 0 &&
        renameat(to.folder.get(), temporary.name.c_str(), to.folder.get(), to.name.c_str()) != 0) {
        failure.error = errno;
    }
    if (failure.error != 0 && unlinkat(to.folder.get(), temporary.name.c_str(), 0) != 0) {
        failure.leftTemporary = to.shownFolder + temporary.name;
        failure.leftBecause = errno;
    }
    gTemporary = nullptr;
    sigprocmask(SIG_SETMASK, &saved, nullptr);
    return failure;
}

// Puts text where an output leads. What is no regular file (a device, a
// pipe), and any name in a procfs, is opened as a shell opens it and
// written in place; a link of a procfs is followed by the system.
Failure Put(const PathEnd& to, std::string_view text) {
    if (to.error != 0) return to.error;
    if (to.descriptor >= 0) return WriteAll(to.descriptor, text);
    if (to.exists && S_ISDIR(to.status.st_mode)) return EISDIR;
    if (to.inProcfs || (to.exists && !S_ISREG(to.status.st_mode))) {
        int flags = O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | (to.inProcfs ? 0 : O_NOFOLLOW);
        int fd = openat(to.folder.get(), to.name.c_str(), flags);
        return fd < 0 ? errno : Closed(fd, WriteAll(fd, text));
    }
    if (to.exists && Holds(to.folder.get(), to.name, text)) return {};
    return Replace(to, text);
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

Output::Output(std::string path) : path_(std::move(path)), end_(WalkPath(path_)) {}

bool Output::Is(const struct stat& file) const {
    struct stat status {};
    bool known = end_.descriptor >= 0 ? fstat(end_.descriptor, &status) == 0 :
        end_.error == 0 && fstatat(end_.folder.get(), end_.name.c_str(), &status,
                                   end_.inProcfs ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
    return known && SameFile(status, file);
}

void Output::Write(std::string_view text) const {
    Failure failure = Put(end_, text);
    if (failure.error == 0) return;
    if (failure.leftTemporary.empty()) throw SystemError(path_, "cannot write", failure.error);
    throw std::runtime_error(std::string(SystemError(path_, "cannot write", failure.error).what()) +
                             "; cannot remove the temporary " + text::Shown(failure.leftTemporary) + ": " +
                             std::generic_category().message(failure.leftBecause));
}

}  // namespace readings
