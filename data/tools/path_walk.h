// Where an output's path leads, found as the system's own path walk finds
// it: one component at a time from a folder's descriptor, a link's target
// put in front of what is left. What is checked is what is used afterwards,
// and no path is joined into text to be looked up again, so that nothing can
// change in between and no length limit applies.
#pragma once

#include <sys/stat.h>

#include <string>

#include "descriptor.h"

namespace readings {

struct PathEnd {
    int error = 0;        // why the walk stopped short (an errno value), or 0
    int descriptor = -1;  // the descriptor of this process that the path names, if any
    // Otherwise the folder the last component is in, and that component.
    Descriptor folder;
    std::string name;
    std::string shownFolder;  // that folder as the walk spelled it ("" or ending in '/'), for messages
    bool inProcfs = false;    // a name in a procfs: written in place, never replaced
    bool exists = false;
    struct stat status {};  // a link only in a procfs
};

// Walks path as the system would open it for writing:
// - a link is followed from its own folder, as many in the whole walk as the
//   system follows (40), the last one and those of a procfs included; a loop
//   is refused with ELOOP;
// - in a sticky folder that others may write, a link is followed only where
//   fs.protected_symlinks = 1 would let the system follow it (the caller's
//   or the folder owner's), whatever the machine's setting; else EACCES;
// - a name in the folder where the system shows this process's descriptors,
//   or this thread's, is that descriptor, however the folder was reached;
// - a procfs's own links (self, thread-self, net) are walked as text; its
//   other links, which lead where a process stands, are followed by the
//   system, or end the walk.
// At most two descriptors are open at a time, and one once it returns.
PathEnd WalkPath(const std::string& path);

}  // namespace readings
