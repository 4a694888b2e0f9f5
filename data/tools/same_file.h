// One file told by what it is (its device and inode), not by a name that
// led to it.
#pragma once

#include <sys/stat.h>

namespace readings {

inline bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace readings
