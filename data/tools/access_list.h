// What a replaced output carries over of the access its old file gave: the
// permission bits of its mode and its access control list, narrowed where
// the owner or group is not kept.
#pragma once

#include <sys/stat.h>

#include <string>

namespace readings {

// The access control list of the file name in folder as the system stores
// it, "" where it has none or its file system keeps none; 0 or the reason it
// could not be read.
int ReadAccessList(int folder, const std::string& name, std::string& list);

// Gives fd, the file that replaces one with the access control list list (as
// ReadAccessList reads it) and status old, and that has taken the owner and
// group it could (status now), that list, or none where it had none; where
// the owner or group was not kept, narrowed so that no one may read or write
// what the old file denied them. Puts the mode's permission bits that go
// with it in permissions (the mask's as the group's where there is a list);
// 0 or the reason it failed.
int CarryAccess(int fd, const std::string& list, const struct stat& old, const struct stat& now,
                mode_t& permissions);

}  // namespace readings
