#include "output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "text/shown.h"

namespace readings {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};
// Links followed by hand to the file a dangling link would create, as the system limits them.
constexpr int kMaxLinks = 40;

// The temporary being written, named before the file exists, for the signal
// handler, which may only make async-signal-safe calls. A run writes one
// output, so one slot serves.
char gTemporary[PATH_MAX + 8];
volatile std::sig_atomic_t gTemporaryExists = 0;

extern "C" void RemoveTemporaryAndEnd(int signal) {
    if (gTemporaryExists) unlink(gTemporary);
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

// Holds back the ending signals while the temporary comes into being or goes
// into place, so that the handler never sees half a name or a stale one.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t set = EndingSignals();
        sigprocmask(SIG_BLOCK, &set, &saved_);
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

private:
    sigset_t saved_;
};

std::optional<std::string> RealPath(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return std::nullopt;
    std::string out(real);
    std::free(real);
    return out;
}

// The folder of a path ("." for a bare name) and the name in it.
std::pair<std::string, std::string> FolderAndName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The file that writing to path would create, for an output that does not
// exist yet: through any dangling link, in its folder's real path.
std::string NewFileTarget(const std::string& path) {
    std::string name = path;
    char link[PATH_MAX];
    for (int links = 0;; ++links) {
        ssize_t length = readlink(name.c_str(), link, sizeof link);
        if (length < 0) break;
        if (links == kMaxLinks) throw SystemError(path, "cannot write", ELOOP);
        std::string next(link, static_cast<std::size_t>(length));
        name = next.starts_with('/') ? next : FolderAndName(name).first + "/" + next;
    }
    auto [folder, file] = FolderAndName(name);
    if (file.empty() || file == "." || file == "..") throw SystemError(path, "cannot write", EISDIR);
    std::optional<std::string> realFolder = RealPath(folder);
    if (!realFolder) throw SystemError(path, "cannot write", errno);
    return (*realFolder == "/" ? "" : *realFolder) + "/" + file;
}

// Whether the regular file at path holds text; reads no further than the
// first difference or one chunk past text's size.
bool Holds(const std::string& path, std::string_view text) {
    std::ifstream in(path, std::ios::binary);
    char chunk[1 << 16];
    for (std::size_t at = 0;;) {
        in.read(chunk, sizeof chunk);
        auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) return in.eof() && at == text.size();
        if (got > text.size() - at || text.substr(at, got) != std::string_view(chunk, got)) return false;
        at += got;
    }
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

}  // namespace

std::runtime_error SystemError(const std::string& path, const std::string& what, int error) {
    return std::runtime_error(text::Shown(path) + ": " + what + ": " + std::generic_category().message(error));
}

void RemoveTemporaryOnSignals() {
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndEnd;
    action.sa_mask = EndingSignals();
    action.sa_flags = SA_RESETHAND;
    for (int signal : kEndingSignals) {
        struct sigaction current {};
        bool ignored = sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
        if (!ignored || signal == SIGINT || signal == SIGTERM) sigaction(signal, &action, nullptr);
    }
}

OutputFile::OutputFile(const std::string& path) : path_(path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) throw SystemError(path, "cannot write", EISDIR);
        if (!S_ISREG(status.st_mode)) return;
        // A regular file, perhaps through links (/dev/stdout, /proc/self/fd/N):
        // the link stays and its target is replaced. One that has no path
        // left (deleted while open) can only be written in place.
        std::optional<std::string> real = RealPath(path);
        struct stat realStatus {};
        if (!real || stat(real->c_str(), &realStatus) != 0 || realStatus.st_dev != status.st_dev ||
            realStatus.st_ino != status.st_ino) {
            return;
        }
        target_ = *real;
    } else if (errno == ENOENT) {
        target_ = NewFileTarget(path);
    } else {
        throw SystemError(path, "cannot write", errno);
    }

    std::string name = target_ + ".XXXXXX";
    if (name.size() >= sizeof gTemporary) throw SystemError(path, "cannot write", ENAMETOOLONG);
    mode_t mask = umask(0);
    umask(mask);
    SignalsHeld held;
    std::memcpy(gTemporary, name.c_str(), name.size() + 1);
    fd_ = mkstemp(gTemporary);
    if (fd_ < 0) throw SystemError(path, "cannot write", errno);
    gTemporaryExists = 1;
    // As a file the program had created itself: mkstemp makes it private.
    fchmod(fd_, 0666 & ~mask);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) close(fd_);
    SignalsHeld held;
    if (gTemporaryExists) unlink(gTemporary);
    gTemporaryExists = 0;
}

void OutputFile::Write(std::string_view text) {
    if (target_.empty()) {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (file == nullptr) throw SystemError(path_, "cannot write", errno);
        int error = std::fwrite(text.data(), 1, text.size(), file) == text.size() ? 0 : errno;
        if (std::fclose(file) != 0 && error == 0) error = errno;
        if (error != 0) throw SystemError(path_, "cannot write", error);
        return;
    }
    if (Holds(target_, text)) return;
    int error = WriteAll(fd_, text);
    if (close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    if (error != 0) throw SystemError(path_, "cannot write", error);
    SignalsHeld held;
    if (std::rename(gTemporary, target_.c_str()) != 0) throw SystemError(path_, "cannot replace", errno);
    gTemporaryExists = 0;
}

}  // namespace readings
