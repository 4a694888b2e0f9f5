// The first creation of the reading service in a fresh process, the way the
// host makes it, against filling a vector of std::u32string from literals.
// Each measuring mode checks that its timed part did the whole work.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/cold_start.h"
#include "bench/arguments.h"
#include "bench/reading_literals.h"
#include "bench/table_check.h"
#include "host/class_registry.h"
#include "host/host_objects.h"
#include "host/phonlet_data.h"
#include "host/plugin_loader.h"
#include "host/test_controls.h"
#include "service/class_list.h"
#include "service/table_shape.h"

namespace {

constexpr std::string_view kUsage =
    "usage: cold_start [<runs>]\n"
    "       cold_start service | baseline\n"
    "Times the first creation of the reading service in fresh processes, against\n"
    "the first fill of a vector of std::u32string from the same texts: <runs>\n"
    "processes each (21 when not given), by turns after one round not counted,\n"
    "and prints the medians of CPU time and minor page faults and their ratio.\n"
    "\n"
    "  service    load the module and time its first creation in this process\n"
    "  baseline   time the first fill of the vector in this process\n"
    "  -h, --help print this help and exit\n"
    "\n"
    "Each mode prints \"<CPU nanoseconds> <minor page faults>\" of its timed part\n"
    "and fails unless that part built the whole table and nothing was built\n"
    "before it.\n"
    "\n"
    "Exit status: 0 done, 1 a measurement failed, 2 wrong arguments.\n";

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// CPU time (user and system, so page faults count) of what runs between
// construction and Stop: on a shared machine, waits for the core would
// otherwise swamp the figure. The host strings made on this thread are
// counted up to the start and inside.
class TimedPart {
public:
    TimedPart() : stringsBefore_(host_test::StringCount()), faults_(MinorFaults()), start_(CpuNanoseconds()) {}
    void Stop() {
        elapsed_ = CpuNanoseconds() - start_;
        faults_ = MinorFaults() - faults_;
        strings_ = host_test::StringCount() - stringsBefore_;
    }
    std::uint64_t StringsBefore() const { return stringsBefore_; }
    std::uint64_t Strings() const { return strings_; }
    void Print() const { std::printf("%lld %ld\n", elapsed_, faults_); }

private:
    static long long CpuNanoseconds() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
    }
    std::uint64_t stringsBefore_;
    std::uint64_t strings_ = 0;
    long faults_;
    long long start_;
    long long elapsed_ = 0;
};

// Loading, start-up and registration stay outside the timed part: it holds
// the first run of the generators' code and the building of the table.
int FirstCreation() {
    LoadedPlugIn plugIn(PLUGIN_MODULE_PATH);
    const auto& reading = plugIn.Class(kRubydataClassID);
    ServiceOwner owner;

    TimedPart timed;
    IKxUnknown* object = reading.createProc(&owner);
    timed.Stop();

    bool whole = MatchesLiterals(*static_cast<IPhonletData*>(object));
    reading.destroyProc(object);
    // Every entry is made from a literal and copied into the table.
    if (timed.StringsBefore() != 0) throw std::runtime_error("host strings were made before the timed creation");
    if (timed.Strings() < kEntryCount) throw std::runtime_error("the timed part made too few host strings for a table");
    if (!whole) throw std::runtime_error("the service's table differs from the literals");
    timed.Print();
    return 0;
}

}  // namespace

// The baseline's work, out of line and named alike, so that the instruction
// count takes in it and nothing of the checks around it.
[[gnu::noinline]] std::vector<std::u32string> BaselineFill(std::span<const char32_t* const> literals) {
    std::vector<std::u32string> table;
    table.reserve(literals.size());
    for (const char32_t* literal : literals) table.emplace_back(literal);
    return table;
}

[[gnu::noinline]] void BaselineRelease(std::vector<std::u32string>& table) { std::vector<std::u32string>().swap(table); }

namespace {

int FirstFill() {
    std::span<const char32_t* const> literals = ReadingLiterals();
    TimedPart timed;
    std::vector<std::u32string> table = BaselineFill(literals);
    timed.Stop();

    bool whole = std::equal(table.begin(), table.end(), literals.begin(), literals.end());
    BaselineRelease(table);
    if (!whole) throw std::runtime_error("the filled vector differs from the literals");
    timed.Print();
    return 0;
}

int Compare(int runs) {
    ColdStartFigures figures = MeasureColdStart("/proc/self/exe", runs);
    std::printf("first creation in a fresh process, medians of %d runs each\n", runs);
    std::printf("  service   %10.0f ns  %6.0f minor faults\n", figures.serviceNanoseconds, figures.serviceFaults);
    std::printf("  baseline  %10.0f ns  %6.0f minor faults\n", figures.baselineNanoseconds, figures.baselineFaults);
    std::printf("  ratio     %10.2f\n", figures.serviceNanoseconds / figures.baselineNanoseconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string_view mode = argc > 1 ? argv[1] : "";
    std::optional<int> runs = mode.empty() ? 21 : CountArgument(mode, 1);
    if (AsksForHelp(argc, argv)) {
        std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
        return 0;
    }
    bool oneProcess = mode == "service" || mode == "baseline";
    if (argc > 2) return Misuse("cold_start", "one argument at most", kUsage);
    if (!oneProcess && !runs) return Misuse("cold_start", "bad argument \"" + std::string(mode) + "\"", kUsage);
    try {
        if (mode == "service") return FirstCreation();
        if (mode == "baseline") return FirstFill();
        return Compare(*runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cold_start: %s\n", error.what());
        return 1;
    }
}
