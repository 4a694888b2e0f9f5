// The stand-in host program run as a user runs it: bytes on standard input
// (or in arguments), readings and reports on standard output, misuse and
// failures on standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "text/shown.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// The test writes into pipes whose reader may be gone: that must fail the
// write, not end the test program.
[[maybe_unused]] const bool kPipeSignalIgnored = signal(SIGPIPE, SIG_IGN) != SIG_ERR;

// How long a short run, or a wait for its next line, may take: well under a
// second idle, a few seconds with the sanitizers on a machine under load 20.
// (Three such runs in one test stay within its time limit in CMake.)
constexpr auto kWaitLimit = 30s;

// A file of its own, removed again on scope exit.
class TempFile {
public:
    explicit TempFile(std::string_view bytes = {}) : path_(testing::TempDir() + "host_program_XXXXXX") {
        int fd = mkstemp(path_.data());
        if (fd < 0) throw std::runtime_error("cannot create " + path_);
        for (std::size_t done = 0; done < bytes.size();) {
            ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
            if (wrote <= 0) break;
            done += static_cast<std::size_t>(wrote);
        }
        close(fd);
    }
    ~TempFile() { std::remove(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return path_; }
    std::string Text() const {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string path_;
};

// A descriptor closed on scope exit and in the program (each end the
// program gets is duplicated onto its standard stream).
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&&) = delete;
    int Get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

    static Descriptor Open(const std::string& path, int flags) {
        return Descriptor(open(path.c_str(), flags | O_CLOEXEC));
    }

private:
    int fd_;
};

struct Pipe {
    Descriptor read, write;
};

Pipe MakePipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    return {Descriptor(ends[0]), Descriptor(ends[1])};
}

// How the program ended, as a test reads it: "exit 0", "signal 13".
std::string Ending(int waitStatus) {
    if (WIFEXITED(waitStatus)) return "exit " + std::to_string(WEXITSTATUS(waitStatus));
    if (WIFSIGNALED(waitStatus)) return "signal " + std::to_string(WTERMSIG(waitStatus));
    return "wait status " + std::to_string(waitStatus);
}

struct Setting {
    const char* directory = nullptr;            // where it runs; null: here
    std::vector<std::string> environment = {};  // added to this one's
    bool pipeSignalIgnored = false;             // else the default action, as from a shell
};

// A run of the program, its standard streams on the descriptors given;
// killed and reaped on scope exit if it has not ended by then.
class Child {
public:
    Child(const std::vector<std::string>& arguments, int in, int out, int err, const Setting& setting = {}) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
        if (setting.directory != nullptr) posix_spawn_file_actions_addchdir_np(&actions, setting.directory);
        // The signals as a shell gives them to a program in the foreground,
        // whatever this program was given: an interrupt ends the run.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults, none;
        sigemptyset(&defaults);
        sigemptyset(&none);
        sigaddset(&defaults, SIGINT);
        if (!setting.pipeSignalIgnored) sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

        std::vector<std::string> environment(setting.environment);
        for (char** entry = environ; *entry != nullptr; ++entry) {
            std::string_view name(*entry, std::string_view(*entry).find('='));
            bool replaced = false;
            for (const std::string& added : setting.environment)
                replaced = replaced || added.starts_with(std::string(name) + '=');
            if (!replaced) environment.emplace_back(*entry);
        }
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::vector<char*> argv{const_cast<char*>(HOST_PROGRAM_PATH)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        int spawned = posix_spawn(&child_, HOST_PROGRAM_PATH, &actions, &attributes, argv.data(), envp.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) throw std::runtime_error("cannot start the program: " + std::to_string(spawned));
    }
    ~Child() {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void Signal(int signal) const { kill(child_, signal); }

    // The ending, or "still running" when it takes longer than limit: then
    // it is killed, so that whoever feeds or reads it is let go.
    std::string Ending(std::chrono::milliseconds limit = 120s, rusage* usage = nullptr) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        int waitStatus = 0;
        rusage ignored{};
        while (wait4(child_, &waitStatus, WNOHANG, usage != nullptr ? usage : &ignored) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child_, SIGKILL);
                waitpid(child_, nullptr, 0);
                child_ = 0;
                return "still running";
            }
            std::this_thread::sleep_for(5ms);
        }
        child_ = 0;
        return ::Ending(waitStatus);
    }

private:
    pid_t child_ = 0;
};

// Lines from a descriptor, each handed over (without the newline) as soon
// as it is complete.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}

    // The next line, or none when the stream ends or nothing completes one in time.
    std::optional<std::string> Next(std::chrono::milliseconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (std::size_t end = pending_.find('\n', start_); end != std::string::npos) {
                std::string line = pending_.substr(start_, end - start_);
                start_ = end + 1;
                return line;
            }
            pending_.erase(0, std::exchange(start_, 0));
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd ready{fd_, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) == 0) return std::nullopt;
            char block[1 << 16];
            ssize_t got = read(fd_, block, sizeof block);
            if (got < 0) continue;  // interrupted
            if (got == 0) {
                if (pending_.empty()) return std::nullopt;
                return std::exchange(pending_, {});
            }
            pending_.append(block, static_cast<std::size_t>(got));
        }
    }

private:
    int fd_;
    std::string pending_;
    std::size_t start_ = 0;  // where the next line begins in pending_
};

// Runs the program on input and hands each line of its standard output to
// onLine. Answers the ending; usage, when given, gets what the run took.
std::string RunHost(std::string_view input, const std::vector<std::string>& arguments,
                    const std::function<void(std::string_view)>& onLine, rusage* usage = nullptr) {
    TempFile in(input);
    Descriptor inFile = Descriptor::Open(in.Path(), O_RDONLY);
    Pipe out = MakePipe();
    Child run(arguments, inFile.Get(), out.write.Get(), STDERR_FILENO);
    out.write.Close();
    LineReader lines(out.read.Get());
    while (std::optional<std::string> line = lines.Next(120s)) onLine(*line);
    return run.Ending(120s, usage);
}

struct Output {
    std::string ending;
    std::vector<std::string> lines;
};

Output RunCollecting(std::string_view input, const std::vector<std::string>& arguments = {}) {
    Output output;
    output.ending = RunHost(input, arguments, [&](std::string_view line) { output.lines.emplace_back(line); });
    return output;
}

// The lines the program prints.
const std::string kHan = "汉\tU+6C49\thàn\tHàn\tHÀN\tㄏㄢˋ\t5\tHAN4,05;";
const std::string kZi = "字\tU+5B57\tzì\tZì\tZÌ\tㄗˋ\t6\tZI4,06;";
const std::string kFirst = "一\tU+4E00\tyī\tYī\tYĪ\tㄧ\t1\tYI1,01;";
const std::string kLast = "龥\tU+9FA5\tyù\tYù\tYÙ\tㄩˋ\t26\tYU4,26;";

std::string Byte(unsigned byte) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x", byte);
    return std::string("(byte ") + hex + " is not UTF-8: passed over)";
}

std::string Bytes(std::initializer_list<unsigned> bytes) {
    std::string line = "(bytes";
    for (unsigned byte : bytes) line += Byte(byte).substr(5, 5);
    return line + " are an incomplete UTF-8 sequence: passed over)";
}

// The note on a run of characters that are not ideographs of the table.
std::string Note(std::string_view shown) {
    return "(not in U+4E00..U+9FA5, passed over: \"" + std::string(shown) + "\")";
}

// A text as a failure shows it: in quotes, by the rule the program shows
// outside text by, and of a text longer than the help (a dump) only its start.
std::string Shown(std::string_view text) {
    constexpr std::size_t kLongest = 2000;
    std::size_t cut = std::min(text.size(), kLongest);
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    std::string shown = "\"" + text::Shown(text.substr(0, cut)) + "\"";
    if (cut < text.size()) shown += " and " + std::to_string(text.size() - cut) + " bytes more";
    return shown;
}

struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class HostInput : public testing::TestWithParam<Case> {};

TEST_P(HostInput, ReportsWhatItCannotReadAndReadsTheRest) {
    Output output = RunCollecting(GetParam().input);
    EXPECT_EQ(output.ending, "exit 0");
    EXPECT_EQ(output.lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, HostInput,
    testing::Values(
        Case{"Empty", "", {}}, Case{"LineEndsPassedOverSilently", "汉\r\n字\n", {kHan, kZi}},
        Case{"LoneContinuationBetweenIdeographs", "汉\x80字", {kHan, Byte(0x80), kZi}},
        Case{"ContinuationBytesOneLineEach", "\x80\xbf", {Byte(0x80), Byte(0xbf)}},
        Case{"BytesThatNeverLeadASequence",
             "\xc0\xc1\xf5\xf8\xfe\xff汉",
             {Byte(0xc0), Byte(0xc1), Byte(0xf5), Byte(0xf8), Byte(0xfe), Byte(0xff), kHan}},
        Case{"OverlongForms",
             "\xc0\xaf\xe0\x80\xaf\xe0\x9f\xbf\xf0\x8f\xbf\xbf",
             {Byte(0xc0), Byte(0xaf), Byte(0xe0), Byte(0x80), Byte(0xaf), Byte(0xe0), Byte(0x9f), Byte(0xbf),
              Byte(0xf0), Byte(0x8f), Byte(0xbf), Byte(0xbf)}},
        Case{"EncodedSurrogates",
             "\xed\xa0\x80\xed\xbf\xbf字",
             {Byte(0xed), Byte(0xa0), Byte(0x80), Byte(0xed), Byte(0xbf), Byte(0xbf), kZi}},
        Case{"AboveU10FFFF",
             "\xf4\x90\x80\x80\xf7\xbf\xbf\xbf",
             {Byte(0xf4), Byte(0x90), Byte(0x80), Byte(0x80), Byte(0xf7), Byte(0xbf), Byte(0xbf), Byte(0xbf)}},
        Case{"SequenceCutOffAtTheEnd", "汉\xe5\xad", {kHan, Bytes({0xe5, 0xad})}},
        Case{"LeadByteAtTheEnd", "汉\xf0", {kHan, Byte(0xf0)}},
        Case{"SequencesBrokenOffByTheNextCharacter",
             "\xe5\xad汉\xf0\x9f\x98"
             "a\xc3字",
             {Bytes({0xe5, 0xad}), kHan, Bytes({0xf0, 0x9f, 0x98}), Note("a"), Byte(0xc3), kZi}},
        Case{"NulBytesShownByCodePoint",
             "\0汉\0\0字\0"s,
             {Note("<U+0000>"), kHan, Note("<U+0000><U+0000>"), kZi, Note("<U+0000>")}},
        Case{
            "ShortestFormsAtTheEdgesAreRead",
            "\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",
            {Note("<U+0080>\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf")}},
        Case{"EdgesOfTheIdeographs", "䷿一龥龦", {Note("䷿"), kFirst, kLast, Note("龦")}},
        Case{"RunsOfOtherCharactersOneNoteEach", "汉 and 字! 汉", {kHan, Note(" and "), kZi, Note("! "), kHan}},
        Case{"RunsEndAtLineEndsAndUnreadableBytes",
             "ab\r\ncd\nef\xffgh",
             {Note("ab"), Note("cd"), Note("ef"), Byte(0xff), Note("gh")}},
        Case{"ControlCharactersShownByCodePoint",
             "a\tb\x1b[0m\x7f\xc2\x9f\xc2\xa0",
             {Note("a<U+0009>b<U+001B>[0m<U+007F><U+009F><U+00A0>")}},
        // Bidi controls reorder the line in a viewer, separators split it and
        // a quote would leave the note's end unclear; other format
        // characters are invisible, and spaces other than U+0020 and fillers
        // look like what they are not. The rule is checked at every code
        // point in the rule's own test (text_tests).
        Case{"FormatCharactersAndQuotesShownByCodePoint",
             "a\u202Eb\u2066c\u2028d\u2029e\"f\u200B\uFEFF\U000E0041g\u061C\u200E\u200F\u00A0\u3000h\u3164\uFE0F\u034F i",
             {Note("a<U+202E>b<U+2066>c<U+2028>d<U+2029>e<U+0022>f<U+200B><U+FEFF><U+E0041>g<U+061C><U+200E><U+200F>"
                   "<U+00A0><U+3000>h<U+3164><U+FE0F><U+034F> i")}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(HostProgram, ReadsArgumentsLikeStandardInputEachOnItsOwn) {
    Output output = RunCollecting("字", {"\xff汉", "\xe5\xad", "a", "b"});
    EXPECT_EQ(output.ending, "exit 0");
    EXPECT_EQ(output.lines, (std::vector<std::string>{Byte(0xff), kHan, Bytes({0xe5, 0xad}), Note("a"), Note("b")}));
}

// The most memory the program took in a run, in kilobytes.
long PeakMemory(std::string_view input, const std::function<void(std::string_view)>& onLine) {
    rusage usage{};
    EXPECT_EQ(RunHost(input, {}, onLine, &usage), "exit 0");
    return usage.ru_maxrss;
}

// Input of any length, in lines or in one, is read in memory of a read's
// worth; a program that kept it would take 20 MB more. The sanitizers keep
// freed memory for a while, so the bound is checked without them. They also
// make the run, and this test's reading of its millions of lines, some ten
// times slower: there the input is 4 MB, which still tells linear time from
// worse.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMemoryMeasured = false;
constexpr long kInputKilobytes = 4'000;
#else
constexpr bool kMemoryMeasured = true;
constexpr long kInputKilobytes = 20'000;
#endif

TEST(HostProgram, HugeInputMixingReadableAndUnreadableBytes) {
    const std::string block =
        "汉\xff"
        "a\xe5\xad字\xed\xa0\x80\n";
    const std::size_t blocks = kInputKilobytes * 1000 / block.size();
    std::string input;
    input.reserve(blocks * block.size());
    for (std::size_t k = 0; k < blocks; ++k) input += block;

    const std::vector<std::string> blockLines = {kHan,  Byte(0xff), Note("a"),  Bytes({0xe5, 0xad}),
                                                 kZi,   Byte(0xed), Byte(0xa0), Byte(0x80)};
    // One block first: a wrong answer fails here at once, not after the whole input.
    ASSERT_EQ(RunCollecting(block).lines, blockLines);
    std::map<std::string, std::size_t, std::less<>> counted;
    for (const std::string& expected : blockLines) counted[expected] = 0;
    std::size_t lines = 0, others = 0;
    std::string firstOther;
    long peak = PeakMemory(input, [&](std::string_view line) {
        ++lines;
        if (auto found = counted.find(line); found != counted.end()) {
            ++found->second;
        } else if (others++ == 0) {
            firstOther = line;
        }
    });
    EXPECT_EQ(lines, 8 * blocks);
    for (const auto& [line, count] : counted) EXPECT_EQ(count, blocks) << "lines " << Shown(line);
    EXPECT_EQ(others, 0u) << "other lines, the first " << Shown(firstOther);
    if (kMemoryMeasured) {
        EXPECT_LT(peak, PeakMemory("汉", [](std::string_view) {}) + kInputKilobytes / 2);
    }
}

TEST(HostProgram, HugeLineWithoutLineEnd) {
    const std::string input = "汉" + std::string(kInputKilobytes * 1000, 'a') + "字";
    std::vector<std::string> lines;
    long peak = PeakMemory(input, [&](std::string_view line) { lines.emplace_back(line); });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], kHan);
    EXPECT_EQ(lines[1], Note(std::string(kInputKilobytes * 1000, 'a')));
    EXPECT_EQ(lines[2], kZi);
    if (kMemoryMeasured) {
        EXPECT_LT(peak, PeakMemory("汉", [](std::string_view) {}) + kInputKilobytes / 2);
    }
}

// What a run on arguments writes, with standard input empty.
struct ArgumentCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* ending;
    std::vector<std::string> out;  // words standard output holds (none: it is empty)
    std::vector<std::string> err;  // the same of standard error
    Setting setting = {};
};

void PrintTo(const ArgumentCase& c, std::ostream* out) { *out << c.name; }

// Runs the program on arguments, with standard input empty and its output
// and errors into files. Answers the ending.
std::string RunIntoFiles(const std::vector<std::string>& arguments, const TempFile& out, const TempFile& err,
                         const Setting& setting = {}) {
    Descriptor in = Descriptor::Open("/dev/null", O_RDONLY);
    Descriptor outFile = Descriptor::Open(out.Path(), O_WRONLY);
    Descriptor errFile = Descriptor::Open(err.Path(), O_WRONLY);
    return Child(arguments, in.Get(), outFile.Get(), errFile.Get(), setting).Ending();
}

// Whether text holds word. A word that is a row is looked for by its start,
// up to the first tab (a code point or an ideograph): when it is missing, the
// failure shows the line found there, not the whole text.
testing::AssertionResult Holds(std::string_view text, const std::string& word) {
    if (text.find(word) != std::string_view::npos) return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure() << "lacks " << Shown(word);
    std::size_t tab = word.find('\t');
    if (tab == std::string::npos) return failure << "; it holds " << Shown(text);
    const std::string start = word.substr(0, tab + 1);
    std::size_t line = text.starts_with(start) ? 0 : text.find('\n' + start);
    if (line == std::string_view::npos) return failure << "; no line starts with " << Shown(start);
    if (line > 0) ++line;
    std::size_t end = text.find('\n', line);
    return failure << "; the line there is "
                   << Shown(text.substr(line, end == std::string_view::npos ? end : end + 1 - line));
}

class HostArguments : public testing::TestWithParam<ArgumentCase> {};

TEST_P(HostArguments, StatusAndWords) {
    const ArgumentCase& c = GetParam();
    TempFile out, err;
    EXPECT_EQ(RunIntoFiles(c.arguments, out, err, c.setting), c.ending);
    for (auto [stream, text, words] :
         {std::tuple("standard output", out.Text(), c.out), std::tuple("standard error", err.Text(), c.err)}) {
        if (words.empty()) {
            EXPECT_TRUE(text.empty()) << stream << " holds " << Shown(text);
        }
        for (const std::string& word : words) EXPECT_TRUE(Holds(text, word)) << stream;
    }
}

const std::string kPluginPath = PLUGIN_MODULE_PATH;
const std::string kPluginDirectory = kPluginPath.substr(0, kPluginPath.rfind('/'));
const std::string kPluginName = kPluginPath.substr(kPluginPath.rfind('/') + 1);
const std::string kUsage = "usage: vellisto_host [--plugin PATH] [--dump | [--] TEXT...]\n";
const std::string kFaulty = FAULTY_PLUGIN_DIR "/faulty_";

// The texts FixedTexts in faulty_plugin.cpp answers for every code point.
const std::string kFixedTexts = "\tpin\tPin\tPIN\tzhu\t1\tPIN1,01;\n";
const std::string kUnknownFailure = "vellisto_host: the plug-in failed with an exception of unknown type\n";

INSTANTIATE_TEST_SUITE_P(
    Table, HostArguments,
    testing::Values(
        ArgumentCase{"Help",
                     {"--help"},
                     "exit 0",
                     {kUsage, "--dump", "--plugin PATH", "-h, --help", "--  ", "answering each line", "<U+XXXX>",
                      "standard\ninput cannot be read", "Exit status"},
                     {}},
        ArgumentCase{"ShortHelp", {"-h"}, "exit 0", {kUsage}, {}},
        ArgumentCase{"HelpAfterText", {"汉", "--help"}, "exit 0", {kUsage}, {}},
        ArgumentCase{"UnknownOption", {"-x"}, "exit 2", {}, {"vellisto_host: unknown option '-x'; " + kUsage}},
        ArgumentCase{"MisspeltOption", {"--dumpp"}, "exit 2", {}, {"'--dumpp'", kUsage}},
        ArgumentCase{"DumpThenText", {"--dump", "汉"}, "exit 2", {}, {"--dump takes no text", kUsage}},
        ArgumentCase{"TextThenDump", {"汉", "--dump"}, "exit 2", {}, {"--dump takes no text", kUsage}},
        ArgumentCase{"PluginWithoutPath", {"--plugin"}, "exit 2", {}, {"--plugin needs the path", kUsage}},
        ArgumentCase{"PluginEmptyPath", {"--plugin", "", "汉"}, "exit 2", {}, {"--plugin needs the path", kUsage}},
        ArgumentCase{"PluginEqualsEmptyPath", {"--plugin=", "汉"}, "exit 2", {}, {"--plugin needs the path", kUsage}},
        // What would act on a terminal or look like a space or like nothing
        // is shown by the rule of notes.
        ArgumentCase{"OptionShownByCodePoint",
                     {"-x\x1b[31m\u202E\u3000\u00A0\"\u3164"},
                     "exit 2",
                     {},
                     {"unknown option '-x<U+001B>[31m<U+202E><U+3000><U+00A0><U+0022><U+3164>'; " + kUsage}},
        ArgumentCase{"EndOfOptions",
                     {"--", "--dump", "-x", "--", "汉"},
                     "exit 0",
                     {Note("--dump"), Note("-x"), Note("--"), kHan},
                     {}},
        ArgumentCase{"DashIsText", {"-", "字"}, "exit 0", {Note("-") + "\n" + kZi + "\n"}, {}},
        ArgumentCase{"Dump",
                     {"--dump"},
                     "exit 0",
                     {"U+4E00\tyī\tYī\tYĪ\tㄧ\t1\tYI1,01;\n", "U+9FA5\tyù\tYù\tYÙ\tㄩˋ\t26\tYU4,26;\n"},
                     {}},
        ArgumentCase{"MissingModule",
                     {"--plugin", "/nonexistent/Phonlet2023.so", "汉"},
                     "exit 1",
                     {},
                     {"vellisto_host: cannot load the plug-in"}},
        ArgumentCase{"NotAModule",
                     {"--plugin", HOST_PROGRAM_PATH, "汉"},
                     "exit 1",
                     {},
                     {"vellisto_host: cannot load the plug-in"}},
        ArgumentCase{"ModulePathShownByCodePoint",
                     {"--plugin", "x\x1b]0;title\x07\xff", "汉"},
                     "exit 1",
                     {},
                     {"vellisto_host: cannot load the plug-in: ./x<U+001B>]0;title<U+0007><0xff>: "}},
        ArgumentCase{"NoPlugIn",
                     {"--plugin", kFaulty + "no_plugin.so", "汉"},
                     "exit 1",
                     {},
                     {"vellisto_host: the plug-in's GetPlugIn answered no plug-in\n"}},
        ArgumentCase{"RegistersNothing",
                     {"--plugin", kFaulty + "registers_nothing.so", "汉"},
                     "exit 1",
                     {},
                     {"vellisto_host: the plug-in registered no class 0x1E5D00\n"}},
        ArgumentCase{"ThrowsOnRegistration",
                     {"--plugin", kFaulty + "throws_on_registration.so", "汉"},
                     "exit 1",
                     {},
                     {kUnknownFailure}},
        ArgumentCase{
            "ThrowsOnCreation", {"--plugin", kFaulty + "throws_on_creation.so", "汉"}, "exit 1", {}, {kUnknownFailure}},
        // What was answered goes out first, as with every failure.
        ArgumentCase{"ThrowsOnDestruction",
                     {"--plugin", kFaulty + "throws_on_destruction.so", "汉"},
                     "exit 1",
                     {"汉\tU+6C49" + kFixedTexts},
                     {kUnknownFailure}},
        ArgumentCase{"PluginEqualsPath", {"--plugin=" + kPluginPath, "汉"}, "exit 0", {kHan}, {}},
        // A path without a slash names a file here, never one the loader would search for.
        ArgumentCase{"ModuleNameInThisFolder",
                     {"--plugin", kPluginName, "汉"},
                     "exit 0",
                     {kHan},
                     {},
                     {.directory = kPluginDirectory.c_str()}},
        ArgumentCase{"ModuleNameNotSearchedFor",
                     {"--plugin", kPluginName, "汉"},
                     "exit 1",
                     {},
                     {"cannot load the plug-in: ./" + kPluginName},
                     {.directory = "/", .environment = {"LD_LIBRARY_PATH=" + kPluginDirectory}}}),
    [](const testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.name); });

// A module that throws in the middle of a row, at 注: the output to a file
// holds what was answered before it, up to the end of the last whole row or
// note, and then the message follows. When the destroy function throws
// after the row, the row's failure is the one reported.
TEST(HostProgram, FailureInARowLeavesTheAnswersBeforeIt) {
    struct Failure {
        const char* name;
        const char* module;
        const char* argument;
        std::string out;
        std::string err;
    };
    const std::string answered = "汉\tU+6C49" + kFixedTexts + "字\tU+5B57" + kFixedTexts + Note("a") + "\n";
    std::string dumped;
    for (char32_t c = 0x4E00; c < U'注'; ++c) dumped += text::CodePointName(c) + kFixedTexts;
    for (const Failure& c : {
             Failure{"text", "throws_in_a_row.so", "汉字a注音", answered, kUnknownFailure},
             Failure{"dump", "throws_in_a_row.so", "--dump", dumped, kUnknownFailure},
             Failure{"text, then the destroy function", "throws_in_a_row_then_on_destruction.so", "汉字a注音", answered,
                     "vellisto_host: no zhuyin for U+6CE8\n"},
         }) {
        SCOPED_TRACE(c.name);
        TempFile out, err;
        EXPECT_EQ(RunIntoFiles({"--plugin", kFaulty + c.module, c.argument}, out, err), "exit 1");
        const std::string text = out.Text();
        EXPECT_EQ(text.size(), c.out.size());
        EXPECT_TRUE(text == c.out) << "the output ends: " << text.substr(text.size() - std::min<std::size_t>(text.size(), 80));
        EXPECT_EQ(err.Text(), c.err);
    }
}

// Standard input that is also standard output would be read back as it is
// answered, without end: it is refused, and the file left as it was.
TEST(HostProgram, RefusesInputThatIsItsOutput) {
    struct Opening {
        const char* name;
        bool sameFile;
        int flags;
    };
    const std::string input = "汉\n字\n";
    for (const Opening& c : {
             Opening{"appended to", true, O_WRONLY | O_APPEND},
             Opening{"written from its start", true, O_RDWR},
             Opening{"another file", false, O_WRONLY | O_APPEND},
         }) {
        SCOPED_TRACE(c.name);
        TempFile file(input), other, err;
        {
            Descriptor in = Descriptor::Open(file.Path(), O_RDONLY);
            Descriptor outFile = Descriptor::Open(c.sameFile ? file.Path() : other.Path(), c.flags);
            Descriptor errFile = Descriptor::Open(err.Path(), O_WRONLY);
            Child run({}, in.Get(), outFile.Get(), errFile.Get());
            EXPECT_EQ(run.Ending(kWaitLimit), c.sameFile ? "exit 1" : "exit 0");
        }
        EXPECT_EQ(file.Text(), input);
        EXPECT_EQ(other.Text(), c.sameFile ? "" : kHan + "\n" + kZi + "\n");
        EXPECT_EQ(err.Text(), c.sameFile ? "vellisto_host: input file is output file\n" : "");
    }
}

// Each line is answered while the input stays open, a character cut between
// two writes included.
TEST(HostProgram, AnswersEachLineAsItArrives) {
    Pipe in = MakePipe(), out = MakePipe();
    Child run({}, in.read.Get(), out.write.Get(), STDERR_FILENO);
    in.read.Close();
    out.write.Close();
    LineReader lines(out.read.Get());
    auto send = [&](std::string_view bytes) {
        ASSERT_EQ(write(in.write.Get(), bytes.data(), bytes.size()), ssize_t(bytes.size()));
    };

    // A write this short reaches the pipe whole, so the read that brings the
    // line brings the first half of 汉 with it. (The reader's joining of cut
    // sequences is tested on every cut point in utf8_reader_test.cpp.)
    send("字\n\xe6\xb1");
    EXPECT_EQ(lines.Next(kWaitLimit), kZi);
    send("\x89 a\n");
    EXPECT_EQ(lines.Next(kWaitLimit), kHan);
    EXPECT_EQ(lines.Next(kWaitLimit), Note(" a"));
    in.write.Close();
    EXPECT_EQ(lines.Next(kWaitLimit), std::nullopt);
    EXPECT_EQ(run.Ending(kWaitLimit), "exit 0");
}

// A connection whose other end the test holds. The program's end has sent a
// byte that the test's end never reads: closing the test's end with it unread
// resets the connection, and once the program has read what was sent to it,
// its next read fails with ECONNRESET, every time. (A closed end with nothing
// unread would end the input instead; a terminal's closed controller gives
// the one or the other, depending on timing.)
struct Connection {
    Descriptor test, program;
};

Connection MakeConnection() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("cannot connect");
    Connection connection{Descriptor(ends[0]), Descriptor(ends[1])};
    if (write(connection.program.Get(), "x", 1) != 1) throw std::runtime_error("cannot send to the test's end");
    return connection;
}

// Output to a file is written before the program waits for more input, up
// to the end of the last whole line, so a run interrupted while it waits
// loses no answer and leaves no line cut short. When the input fails instead,
// what had arrived is answered, an open note or a cut-off sequence included,
// before the failure is reported.
TEST(HostProgram, FileOutputHoldsEveryAnswerWhileTheInputWaits) {
    struct Ending {
        const char* name;
        std::string afterLines;  // sent after the whole lines
        bool interrupted;        // else the input fails
        const char* ending;
        std::string rest;  // standard output and error, which share a file, after the lines' answers
    };
    const std::string failure = "vellisto_host: cannot read standard input: Connection reset by peer\n";
    for (const Ending& c : {
             Ending{"interrupted", "ab", true, "signal 2", ""},
             Ending{"input fails", "", false, "exit 1", failure},
             Ending{"input fails in a note", "ab", false, "exit 1", Note("ab") + "\n" + failure},
             Ending{"input fails in a sequence", "\xe5\xad", false, "exit 1", Bytes({0xe5, 0xad}) + "\n" + failure},
         }) {
        SCOPED_TRACE(c.name);
        Connection input = MakeConnection();
        TempFile out;
        Descriptor outFile = Descriptor::Open(out.Path(), O_WRONLY);
        Child run({}, input.program.Get(), outFile.Get(), outFile.Get());
        input.program.Close();
        const std::string lines = "汉\n字\n" + c.afterLines;
        ASSERT_EQ(write(input.test.Get(), lines.data(), lines.size()), ssize_t(lines.size()));
        const std::string answers = kHan + "\n" + kZi + "\n";
        // The file only grows: once what it holds is no start of the answers,
        // it never becomes them, and waiting longer would only hide what was found.
        std::string text = out.Text();
        for (auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
             text != answers && answers.starts_with(text) && std::chrono::steady_clock::now() < deadline;
             text = out.Text()) {
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_TRUE(text == answers) << "expected " << Shown(answers) << ", found " << Shown(text);
        if (c.interrupted) {
            run.Signal(SIGINT);
        } else {
            input.test.Close();
        }
        EXPECT_EQ(run.Ending(kWaitLimit), c.ending);
        text = out.Text();
        EXPECT_TRUE(text == answers + c.rest) << "expected " << Shown(answers + c.rest) << ", found " << Shown(text);
    }
}

enum class Input { kEndlessLines, kEndlessLine, kOneLine };

struct WriteFailure {
    const char* name;
    Input input;
    bool toFullDevice;  // else into a pipe nobody reads
    bool pipeSignalIgnored;
    const char* ending;
};

void PrintTo(const WriteFailure& c, std::ostream* out) { *out << c.name; }

class HostWriteFailure : public testing::TestWithParam<WriteFailure> {};

// The first write that fails ends the run soon, however much input is left.
TEST_P(HostWriteFailure, EndsTheRunSoon) {
    const WriteFailure& c = GetParam();
    Pipe in = MakePipe(), out = MakePipe();
    TempFile err;
    Descriptor errFile = Descriptor::Open(err.Path(), O_WRONLY);
    Descriptor zeros = Descriptor::Open("/dev/zero", O_RDONLY);
    Descriptor fullDevice = Descriptor::Open("/dev/full", O_WRONLY);
    TempFile oneLine("汉\n");
    Descriptor oneLineFile = Descriptor::Open(oneLine.Path(), O_RDONLY);
    int input = c.input == Input::kEndlessLines  ? in.read.Get()
                : c.input == Input::kEndlessLine ? zeros.Get()
                                                 : oneLineFile.Get();
    std::string ending;
    {
        Child run({}, input, c.toFullDevice ? fullDevice.Get() : out.write.Get(), errFile.Get(),
                  {.pipeSignalIgnored = c.pipeSignalIgnored});
        in.read.Close();
        out.write.Close();
        out.read.Close();
        // Endless lines until the program has gone.
        std::thread feeder([&] {
            const std::string lines = [] {
                std::string text;
                for (int k = 0; k < 1000; ++k) text += "汉\n";
                return text;
            }();
            while (c.input == Input::kEndlessLines && write(in.write.Get(), lines.data(), lines.size()) > 0) {
            }
        });
        ending = run.Ending(kWaitLimit);
        feeder.join();
    }
    EXPECT_EQ(ending, c.ending);
    if (std::string_view(c.ending) == "exit 1") {
        EXPECT_NE(err.Text().find("vellisto_host: cannot write the output: "), std::string::npos) << err.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostWriteFailure,
    testing::Values(WriteFailure{"OneLineToAFullDevice", Input::kOneLine, true, false, "exit 1"},
                    WriteFailure{"EndlessLinesToAFullDevice", Input::kEndlessLines, true, false, "exit 1"},
                    WriteFailure{"EndlessLineToAFullDevice", Input::kEndlessLine, true, false, "exit 1"},
                    WriteFailure{"EndlessLinesToAClosedPipe", Input::kEndlessLines, false, true, "exit 1"},
                    WriteFailure{"EndlessLinesToAClosedPipeWithTheSignal", Input::kEndlessLines, false, false,
                                 "signal 13"}),
    [](const testing::TestParamInfo<WriteFailure>& info) { return std::string(info.param.name); });

}  // namespace
