// The stand-in host program run as a user runs it: bytes on standard input
// (or in arguments), readings and reports on standard output.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

// Standard input written to a file of its own, removed again on scope exit.
class InputFile {
public:
    explicit InputFile(std::string_view bytes) : path_(testing::TempDir() + "host_input_XXXXXX") {
        int fd = mkstemp(path_.data());
        if (fd < 0) throw std::runtime_error("cannot create " + path_);
        for (std::size_t done = 0; done < bytes.size();) {
            ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
            if (wrote <= 0) break;
            done += static_cast<std::size_t>(wrote);
        }
        close(fd);
    }
    ~InputFile() { std::remove(path_.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// How the program ended, as a test reads it: "exit 0", "signal 11".
std::string Ending(int waitStatus) {
    if (WIFEXITED(waitStatus)) return "exit " + std::to_string(WEXITSTATUS(waitStatus));
    if (WIFSIGNALED(waitStatus)) return "signal " + std::to_string(WTERMSIG(waitStatus));
    return "wait status " + std::to_string(waitStatus);
}

// Runs the program with input on standard input and hands each line of its
// standard output (without the newline) to onLine; standard output goes to
// outputPath instead when one is given. Answers the ending.
std::string RunHost(std::string_view input, const std::vector<std::string>& arguments,
                    const std::function<void(std::string_view)>& onLine, const char* outputPath = nullptr) {
    InputFile in(input);
    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.Path().c_str(), O_RDONLY, 0);
    if (outputPath != nullptr) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath, O_WRONLY, 0);
    } else {
        if (pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe");
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    std::vector<char*> argv{const_cast<char*>(HOST_PROGRAM_PATH)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    int spawned = posix_spawn(&child, HOST_PROGRAM_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (outputPath == nullptr) {
        close(pipeEnds[1]);
        std::string pending;
        char block[1 << 16];
        for (ssize_t got; (got = read(pipeEnds[0], block, sizeof block)) != 0;) {
            if (got < 0) continue;  // interrupted
            pending.append(block, static_cast<std::size_t>(got));
            std::size_t start = 0;
            for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
                onLine(std::string_view(pending).substr(start, end - start));
            }
            pending.erase(0, start);
        }
        close(pipeEnds[0]);
        if (!pending.empty()) onLine(pending);
    }
    if (spawned != 0) return "not started: " + std::to_string(spawned);
    int waitStatus = 0;
    waitpid(child, &waitStatus, 0);
    return Ending(waitStatus);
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

std::string Other(const char* name) { return std::string("(") + name + " is not an ideograph of U+4E00..U+9FA5: passed over)"; }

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

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Bytes, HostInput,
    testing::Values(
        Case{"Empty", "", {}},
        Case{"LineEndsPassedOverSilently", "汉\r\n字\n", {kHan, kZi}},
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
             "\xe5\xad汉\xf0\x9f\x98" "a\xc3字",
             {Bytes({0xe5, 0xad}), kHan, Bytes({0xf0, 0x9f, 0x98}), Other("U+0061"), Byte(0xc3), kZi}},
        Case{"NulBytes", "\0汉\0字\0"s, {Other("U+0000"), kHan, Other("U+0000"), kZi, Other("U+0000")}},
        Case{"ShortestFormsAtTheEdgesAreRead",
             "\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",
             {Other("U+0080"), Other("U+07FF"), Other("U+0800"), Other("U+D7FF"), Other("U+E000"), Other("U+FFFF"),
              Other("U+10000"), Other("U+10FFFF")}},
        Case{"EdgesOfTheIdeographs", "䷿一龥龦", {Other("U+4DFF"), kFirst, kLast, Other("U+9FA6")}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(HostProgram, ReadsArgumentsLikeStandardInput) {
    Output output = RunCollecting("字", {"\xff汉", "\xe5\xad"});
    EXPECT_EQ(output.ending, "exit 0");
    EXPECT_EQ(output.lines, (std::vector<std::string>{Byte(0xff), kHan, Bytes({0xe5, 0xad})}));
}

TEST(HostProgram, HugeInputMixingReadableAndUnreadableBytes) {
    const std::string block = "汉\xff" "a\xe5\xad字\xed\xa0\x80\n";
    const std::size_t blocks = 20'000'000 / block.size();
    std::string input;
    input.reserve(blocks * block.size());
    for (std::size_t k = 0; k < blocks; ++k) input += block;

    std::map<std::string, std::size_t, std::less<>> counted;
    for (const std::string& expected : {kHan, Byte(0xff), Other("U+0061"), Bytes({0xe5, 0xad}), kZi, Byte(0xed),
                                        Byte(0xa0), Byte(0x80)}) {
        counted[expected] = 0;
    }
    std::size_t lines = 0;
    std::string ending = RunHost(input, {}, [&](std::string_view line) {
        ++lines;
        if (auto found = counted.find(line); found != counted.end()) ++found->second;
    });
    EXPECT_EQ(ending, "exit 0");
    EXPECT_EQ(lines, 8 * blocks);
    for (const auto& [line, count] : counted) EXPECT_EQ(count, blocks) << line;
}

TEST(HostProgram, Statuses) {
    struct Call {
        std::vector<std::string> arguments;
        const char* ending;
    };
    for (const Call& call : std::vector<Call>{{{"--plugin"}, "exit 2"},
                                          {{"--plugin", "/nonexistent/Phonlet2023.so", "汉"}, "exit 1"},
                                          {{"--plugin", HOST_PROGRAM_PATH, "汉"}, "exit 1"}}) {
        EXPECT_EQ(RunHost("", call.arguments, [](std::string_view) {}), call.ending)
            << testing::PrintToString(call.arguments);
    }
}

TEST(HostProgram, AFailedWriteFailsTheRun) {
    EXPECT_EQ(RunHost("汉", {}, nullptr, "/dev/full"), "exit 1");
}

}  // namespace
