// Stand-in host program: loads the plug-in as the host does, creates the
// reading service for an owning object and prints the readings of the
// ideographs of a text (the arguments, or standard input line by line) or
// every row of the table; kUsage below says how. Like any filter it answers
// each line of input once the line has arrived (output to a regular file is
// buffered only while more input is at hand), in memory of one read however
// long the input or its lines are, and stops with status 1 at the first write
// that fails. Output cut short by any other failure ends at the end of a row
// or note; the system may take part of a write, so a failed write, or a kill
// in the middle of a write or of a long note, can end it inside one. Standard
// input that is also standard output is refused, as it would be read back.
// Bytes that are not UTF-8 are reported and passed over; they do not change
// the status.

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "host/class_registry.h"
#include "host/host_objects.h"
#include "host/phonlet_data.h"
#include "host/plugin_loader.h"
#include "host/wide_string_text.h"
#include "text/shown.h"
#include "utf8_reader.h"

namespace {

constexpr std::string_view kProgram = "vellisto_host";
constexpr std::string_view kUsage =
    "usage: vellisto_host [--plugin PATH] [--dump | [--] TEXT...]\n"
    "Prints the Mandarin readings of the ideographs U+4E00..U+9FA5 in each TEXT,\n"
    "or in standard input when there is none, answering each line as soon as it\n"
    "has arrived (to a file too): a row per ideograph with the ideograph, its\n"
    "code point, pinyin, capitalised pinyin, upper-case pinyin, zhuyin, stroke\n"
    "count and sort key, separated by tabs. A run of other characters gets one\n"
    "note in parentheses, and so does each byte or broken-off sequence that is\n"
    "not UTF-8. In notes and error messages alike, control and format characters\n"
    "(bidi controls among them), line and paragraph separators, spaces other\n"
    "than U+0020, characters ignored by default and the quote \" are shown as\n"
    "<U+XXXX>; in error messages, bytes that are not UTF-8 are shown as <0xff>.\n"
    "\n"
    "  --dump         print every row of the table in code-point order, each\n"
    "                 starting with the code point\n"
    "  --plugin PATH  load the plug-in module at PATH (a file in the current\n"
    "                 directory when PATH has no slash) instead of the one built\n"
    "                 with this program\n"
    "  -h, --help     print this help and exit\n"
    "  --             end the options: all that follows is text\n"
    "\n"
    "Exit status: 0 done, 2 wrong arguments, 1 a failure: the plug-in cannot be\n"
    "loaded, answers no plug-in, registers no reading class or throws; standard\n"
    "input cannot be read, or is the file standard output writes to; the output\n"
    "cannot be written (it stops at the first write that fails). Before any\n"
    "other failure, what was answered is written, up to the end of a row or\n"
    "note; a failed write, or a kill, can leave output that ends inside one.\n";

constexpr std::uint32_t kReadingClassID = 0x1E5D00;
constexpr char32_t kFirstIdeograph = 0x4E00;
constexpr char32_t kLastIdeograph = 0x9FA5;

std::string ByteValue(char byte) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned>(static_cast<unsigned char>(byte)));
    return hex;
}

std::string Unreadable(std::string_view bytes) {
    std::string line = bytes.size() == 1 ? "(byte" : "(bytes";
    for (char byte : bytes) line += " " + ByteValue(byte);
    line += bytes.size() == 1 ? " is not UTF-8: passed over)" : " are an incomplete UTF-8 sequence: passed over)";
    return line;
}

bool IsRegularFile(int fd, struct stat& status) { return fstat(fd, &status) == 0 && S_ISREG(status.st_mode); }

bool SameRegularFile(int first, int second) {
    struct stat a {}, b {};
    return IsRegularFile(first, a) && IsRegularFile(second, b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Standard output through a buffer of its own, so that the result of every
// write is seen at once: the first that fails ends the run. Only what ends
// on a row's or a note's end is written, but for a note longer than the
// buffer, so that output cut short by a failure other than a write's ends
// there too.
class Output {
public:
    Output() {
        struct stat status {};
        toFile_ = IsRegularFile(STDOUT_FILENO, status);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // A whole row or note, or the end of a note.
    void Add(std::string_view whole) {
        buffer_ += whole;
        complete_ = buffer_.size();
        if (complete_ >= kBufferSize) Flush();
    }

    // A piece of a note. One longer than the buffer goes out in pieces, so
    // that a line of any length takes no more memory than the buffer.
    void AddPart(std::string_view part) {
        buffer_ += part;
        if (buffer_.size() - complete_ >= kBufferSize) Write(buffer_.size());
    }

    // The program is about to read input: whoever reads the output from a
    // terminal or a pipe gets the answer to every whole line read so far
    // now, not when the buffer is full. A file is written in large blocks
    // while more input is at hand, but never held back while the program
    // waits, as it may then wait long or be interrupted.
    void BeforeReading(int input) {
        if (!toFile_ || !InputAtHand(input)) Flush();
    }

    // Writes what is held up to the end of the last row or note.
    void Flush() { Write(complete_); }

    // When the run fails for another reason, what was answered still goes out.
    void FlushAfterFailure() noexcept {
        if (writeFailed_) return;
        try {
            Flush();
        } catch (const std::exception&) {
            // The run already ends with a failure, reported by the caller.
        }
    }

private:
    static constexpr std::size_t kBufferSize = 1 << 16;

    void Write(std::size_t length) {
        std::string_view rest(buffer_.data(), length);
        while (!rest.empty()) {
            ssize_t wrote = write(STDOUT_FILENO, rest.data(), rest.size());
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) {
                writeFailed_ = true;
                throw std::system_error(wrote < 0 ? errno : EIO, std::generic_category(), "cannot write the output");
            }
            rest.remove_prefix(static_cast<std::size_t>(wrote));
        }
        buffer_.erase(0, length);
        complete_ -= std::min(complete_, length);
    }

    static bool InputAtHand(int fd) {
        pollfd input{fd, POLLIN, 0};
        return poll(&input, 1, 0) > 0;
    }

    std::string buffer_;
    std::size_t complete_ = 0;  // how much of buffer_ ends on a row's or note's end
    bool toFile_;
    bool writeFailed_ = false;
};

// The six texts of c, each after a tab, that end a row.
std::string Texts(IPhonletData& data, std::uint32_t c) {
    std::string texts;
    for (const WideString& text : {data.GetPinyin(c), data.GetPinyinCapitalized(c), data.GetPinyinUpper(c),
                                   data.GetZhuyin(c), data.GetStrokeCount(c), data.GetSortKey(c)}) {
        texts += '\t';
        texts += ToUtf8(text);
    }
    return texts + '\n';
}

// The answer to a text that arrives piece by piece, each piece ending on a
// whole character: a row per ideograph of the table, one note per run of
// other characters on a line, one per byte or broken-off sequence that is
// not UTF-8. Each row is built whole before it is added; a run's note is
// added as it is read, so a line of any length takes no more memory than the
// output's buffer.
class Answer {
public:
    Answer(IPhonletData& data, Output& output) : data_(data), output_(output) {}

    void Read(std::string_view text) {
        while (!text.empty()) {
            utf8::Step step = utf8::NextStep(text);
            std::string_view bytes = text.substr(0, step.length);
            text.remove_prefix(step.length);
            if (!step.readable) {
                EndRun();
                output_.Add(Unreadable(bytes) + '\n');
            } else if (step.codePoint >= kFirstIdeograph && step.codePoint <= kLastIdeograph) {
                EndRun();
                output_.Add(std::string(bytes) + '\t' + text::CodePointName(step.codePoint) +
                            Texts(data_, step.codePoint));
            } else if (step.codePoint == '\n' || step.codePoint == '\r') {
                EndRun();
            } else {
                if (!inRun_) output_.AddPart("(not in U+4E00..U+9FA5, passed over: \"");
                inRun_ = true;
                output_.AddPart(text::Shown(bytes));
            }
        }
    }

    // A run ends with its text.
    void EndOfText() { EndRun(); }

private:
    void EndRun() {
        if (inRun_) output_.Add("\")\n");
        inRun_ = false;
    }

    IPhonletData& data_;
    Output& output_;
    bool inRun_ = false;
};

// Standard input as it arrives: what one read brings is answered and written
// out, up to the last whole line, before the next read waits; a character
// the read cuts off waits for the rest. As with cat, each line is answered
// once it has arrived, with a write per read rather than per line. A failed
// read ends the text where it stands.
void AnswerStandardInput(Answer& answer, Output& output) {
    utf8::WholeCharacters input;
    char block[1 << 16];
    for (;;) {
        output.BeforeReading(STDIN_FILENO);
        ssize_t got = read(STDIN_FILENO, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            int error = got < 0 ? errno : 0;
            answer.Read(input.Rest());
            answer.EndOfText();
            if (error != 0) throw std::system_error(error, std::generic_category(), "cannot read standard input");
            return;
        }
        answer.Read(input.Add(std::string_view(block, static_cast<std::size_t>(got))));
    }
}

struct Arguments {
    enum class Action { kRead, kDump, kHelp, kMisuse };
    Action action = Action::kRead;
    std::string misuse;  // what is wrong, for kMisuse
    std::string pluginPath = PLUGIN_MODULE_PATH;
    std::vector<std::string> texts;
};

Arguments Misuse(std::string problem) {
    Arguments misuse;
    misuse.action = Arguments::Action::kMisuse;
    misuse.misuse = std::move(problem);
    return misuse;
}

// Options may come anywhere before "--"; "-" alone is text.
Arguments ReadArguments(int argc, char** argv) {
    Arguments arguments;
    bool dump = false, help = false, optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            arguments.texts.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            help = true;
        } else if (arg == "--dump") {
            dump = true;
        } else if (arg == "--plugin" || arg.starts_with("--plugin=")) {
            std::string_view path = arg == "--plugin" ? (++i < argc ? argv[i] : "") : arg.substr(arg.find('=') + 1);
            if (path.empty()) return Misuse("--plugin needs the path of a plug-in");
            arguments.pluginPath = path;
        } else {
            return Misuse("unknown option '" + std::string(arg) + "'");
        }
    }
    if (help) {
        arguments.action = Arguments::Action::kHelp;
    } else if (dump) {
        if (!arguments.texts.empty()) return Misuse("--dump takes no text");
        arguments.action = Arguments::Action::kDump;
    }
    return arguments;
}

void AnswerWith(IPhonletData& data, const Arguments& arguments, Output& output) {
    if (arguments.action == Arguments::Action::kDump) {
        for (std::uint32_t c = kFirstIdeograph; c <= kLastIdeograph; ++c) {
            output.Add(text::CodePointName(c) + Texts(data, c));
        }
        return;
    }
    Answer answer(data, output);
    if (arguments.texts.empty()) AnswerStandardInput(answer, output);
    for (const std::string& text : arguments.texts) {
        answer.Read(text);
        answer.EndOfText();
    }
}

void UseReadingService(const LoadedPlugIn& plugIn, const Arguments& arguments, Output& output) {
    const auto& reading = plugIn.Class(kReadingClassID);
    ServiceOwner owner;
    IKxUnknown* object = reading.createProc(&owner);
    if (object == nullptr) throw std::runtime_error("the plug-in created no reading service");
    // Destroyed on every way out, before the module is unloaded. A destroy
    // function may throw too: the failure reported is the first.
    try {
        AnswerWith(*static_cast<IPhonletData*>(object), arguments, output);
    } catch (...) {
        try {
            reading.destroyProc(object);
        } catch (...) {
        }
        throw;
    }
    reading.destroyProc(object);
}

void Run(const Arguments& arguments, Output& output) {
    // Its own answers would come back to it as input, without end.
    if (arguments.action == Arguments::Action::kRead && arguments.texts.empty() &&
        SameRegularFile(STDIN_FILENO, STDOUT_FILENO)) {
        throw std::runtime_error("input file is output file");
    }
    LoadedPlugIn plugIn(arguments.pluginPath.c_str());
    CallIntoModule([&] { UseReadingService(plugIn, arguments, output); });
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments = ReadArguments(argc, argv);
    if (arguments.action == Arguments::Action::kMisuse) {
        std::cerr << kProgram << ": " << text::Shown(arguments.misuse) << "; "
                  << kUsage.substr(0, kUsage.find('\n') + 1);
        return 2;
    }
    Output output;
    try {
        if (arguments.action == Arguments::Action::kHelp) {
            output.Add(kUsage);
        } else {
            Run(arguments, output);
        }
        output.Flush();
    } catch (const std::exception& error) {
        output.FlushAfterFailure();
        std::cerr << kProgram << ": " << text::Shown(error.what()) << '\n';
        return 1;
    }
    return 0;
}
