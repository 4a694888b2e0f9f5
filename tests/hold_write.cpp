// Preloaded into readings_gen by the cases that signal it while its
// temporary exists: the first write to a file the program opened itself (a
// descriptor past standard error) waits until the FIFO "hold" in the working
// folder is opened for writing, or a signal comes. Without that FIFO, writes
// go straight through.
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    static bool held = false;
    if (fd > 2 && !held) {
        held = true;
        int hold = open("hold", O_RDONLY);
        if (hold >= 0) close(hold);
    }
    iovec piece{const_cast<void*>(data), size};
    return writev(fd, &piece, 1);
}
