// Preloaded into readings_gen to stand for a file system that keeps no
// access control lists, as ramfs: every call on a file's extended
// attributes fails as the system fails it there.
#include <sys/types.h>

#include <cerrno>
#include <cstddef>

namespace {
template <typename Result>
Result NotSupported() {
    errno = ENOTSUP;
    return -1;
}
}  // namespace

extern "C" {
ssize_t getxattr(const char*, const char*, void*, size_t) { return NotSupported<ssize_t>(); }
ssize_t lgetxattr(const char*, const char*, void*, size_t) { return NotSupported<ssize_t>(); }
ssize_t fgetxattr(int, const char*, void*, size_t) { return NotSupported<ssize_t>(); }
int setxattr(const char*, const char*, const void*, size_t, int) { return NotSupported<int>(); }
int lsetxattr(const char*, const char*, const void*, size_t, int) { return NotSupported<int>(); }
int fsetxattr(int, const char*, const void*, size_t, int) { return NotSupported<int>(); }
int removexattr(const char*, const char*) { return NotSupported<int>(); }
int lremovexattr(const char*, const char*) { return NotSupported<int>(); }
int fremovexattr(int, const char*) { return NotSupported<int>(); }
}
