// A generated file written so that no run loses or corrupts a file: replaced
// whole through a temporary of its own, or written where it stands when it is
// a descriptor, a device or a pipe.
#pragma once

#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "path_walk.h"

namespace readings {

// "path: what: reason" for a failed file operation and its errno.
std::runtime_error SystemError(const std::string& path, const std::string& what, int error);

// Ignores SIGXFSZ, so that a write past the file size limit fails with a
// message, and lets SIGINT, SIGTERM and SIGHUP end the program only after
// the temporary being written is removed; a signal ignored at start stays
// ignored (nohup, a script's background job).
void SetUpSignals();

// An output whose path is walked once, when it is made: what it is and
// where its text goes both come from that walk.
class Output {
public:
    explicit Output(std::string path);

    const std::string& path() const { return path_; }

    // Whether the output is the file of status (device and inode): the
    // descriptor it names, or what its name in the folder the walk reached is.
    bool Is(const struct stat& file) const;

    // Puts text in the output; throws std::runtime_error
    // "path: cannot write: reason".
    // - A name of one of this process's descriptors, however spelled
    //   (/dev/stdout, /dev/fd/N, /proc/thread-self/fd/N, /proc/<pid>/task/<tid>/fd/N,
    //   or a link that leads to one), is written through that descriptor as it
    //   stands: at its offset, appending if it was opened so.
    // - A device, a pipe or another link of /proc is written in place.
    // - Otherwise, past any links, a file already holding text is left untouched;
    //   else a temporary beside it takes the text and the old file's owner,
    //   group and mode (0666 less the umask for a new one) and is renamed over it.
    void Write(std::string_view text) const;

private:
    std::string path_;
    PathEnd end_;
};

}  // namespace readings
