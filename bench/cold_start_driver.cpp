/*
 * Runs a benchmark program in one mode per child process and reduces many runs to medians.
 * RunChild spawns the program with its standard output on a pipe, reads the "<nanoseconds> <minor
 * faults>" line it prints, and throws unless the child exited with status 0 and both figures are
 * finite and above zero. MeasureColdStart first runs one round of each mode and drops its figures,
 * then alternates service and baseline for the given number of runs. It answers the median of each
 * of the four series.
 */
#include "cold_start.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

// The parent's environment, passed unchanged to each child by posix_spawn.
extern char** environ;

namespace {

struct ChildFigures {
    double nanoseconds;
    double faults;
};

// Runs program with mode and reads the "<nanoseconds> <minor faults>" it prints.
ChildFigures RunChild(const std::string& program, const char* mode) {
    // The child writes into pipeEnds[1] as its standard output; the parent reads pipeEnds[0].
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("cold start: cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child: close the read end, put the write end on standard output, then close the
    // original descriptor, so only the write end on standard output stays open.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(mode), nullptr};
    pid_t child = 0;
    int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its own write end before reading; while it held one, read would never
    // report end of file.
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    // Reads until read answers 0, which is when every write end is closed (normally when the child
    // exits), or -1 on error; nothing is read when the spawn failed.
    for (ssize_t n; spawned == 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    // A failed spawn, a failed wait, death by a signal and a nonzero exit all give the same error;
    // waitpid runs only when spawned is 0.
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("cold start: " + program + " " + mode + " failed");
    }
    // A timed part that built a table in a fresh process took time and page faults.
    ChildFigures figures{};
    // Output "1234567 380\n" gives 1234567 ns and 380 faults; "0 12" or a single number is
    // rejected.
    if (std::sscanf(output.c_str(), "%lf %lf", &figures.nanoseconds, &figures.faults) != 2 ||
        !std::isfinite(figures.nanoseconds) || !std::isfinite(figures.faults) || figures.nanoseconds <= 0 ||
        figures.faults <= 0) {
        throw std::runtime_error("cold start: " + program + " " + mode +
                                 " answered no time and page faults above zero: " + output);
    }
    return figures;
}

// Takes the values by copy, so sorting leaves the caller's vector alone. Four values {1, 2, 3, 9}
// give (2 + 3) / 2 = 2.5; an odd count gives the middle one.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

ColdStartFigures MeasureColdStart(const std::string& program, int runs) {
    // With at least one run, every series passed to Median is non-empty.
    if (runs < 1) throw std::invalid_argument("cold start: at least one run");
    // Figures dropped; a failing child still throws here.
    RunChild(program, "service");
    RunChild(program, "baseline");
    std::vector<double> serviceTimes, baselineTimes, serviceFaults, baselineFaults;
    for (int i = 0; i < runs; ++i) {
        ChildFigures service = RunChild(program, "service");
        ChildFigures baseline = RunChild(program, "baseline");
        serviceTimes.push_back(service.nanoseconds);
        serviceFaults.push_back(service.faults);
        baselineTimes.push_back(baseline.nanoseconds);
        baselineFaults.push_back(baseline.faults);
    }
    return {Median(serviceTimes), Median(baselineTimes), Median(serviceFaults), Median(baselineFaults)};
}
