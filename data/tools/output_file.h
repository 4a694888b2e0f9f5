// A generated file written so that no run loses or corrupts a file: through
// a temporary of its own beside the file the output resolves to, renamed
// over it, and left untouched when it already holds the text.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace readings {

// "path: what: reason" for a failed file operation and its errno.
std::runtime_error SystemError(const std::string& path, const std::string& what, int error);

// Lets SIGINT, SIGTERM, SIGHUP and SIGXFSZ end the program only after the
// temporary being written is removed. SIGHUP ignored at start (nohup) stays
// ignored, and so does SIGXFSZ, whose write then fails with a message;
// SIGINT and SIGTERM always stop a run, though a shell starts the background
// jobs of a script with SIGINT ignored.
void RemoveTemporaryOnSignals();

// An output claimed before its text is made: the path is resolved through
// its links and, for a regular file or a new one, an empty temporary is
// created in the target's folder, so that an output that cannot be written
// fails before the data is read. A device or a pipe is written in place.
class OutputFile {
public:
    // Throws std::runtime_error "path: cannot write: reason" when the output
    // is a folder or its folder cannot take a file.
    explicit OutputFile(const std::string& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Removes the temporary if Write did not put it in place.
    ~OutputFile();

    // Puts text in the output, once; throws std::runtime_error with the reason.
    void Write(std::string_view text);

private:
    std::string path_;    // as given, for messages and writes in place
    std::string target_;  // the file a link leads to, to replace; empty to write in place
    int fd_ = -1;         // the temporary, open
};

}  // namespace readings
