// What a replaced output carries over of the access its old file gave: the
// permission bits of its mode and its access control list, narrowed where
// the owner or group is not kept.
#pragma once

#include <sys/stat.h>

#include <string>

namespace readings {

// Gives fd, the file that replaces the one at oldName (status old) and has
// taken the owner and group it could (status now), that file's access
// control list, or none where it had none; where the owner or group was not
// kept, narrowed so that no one may read or write what the old file denied
// them. Puts the mode's permission bits that go with it in permissions
// (the mask's as the group's where there is a list); 0 or the reason it failed.
int CarryAccess(int fd, const std::string& oldName, const struct stat& old, const struct stat& now,
                mode_t& permissions);

}  // namespace readings
