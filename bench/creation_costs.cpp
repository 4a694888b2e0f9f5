// Where the creation of the reading service spends its time, generator by
// generator, in the module loaded with dlopen. Each generator runs into one table and at once again into a
// second, in conditions taken by turns over the rounds:
//   as is         nothing between the runs
//   evicted       between the runs, 2 MB of straight-line code without a
//                 branch run and 2 MB of data read: the first-level caches,
//                 the decoded-instruction cache and the second-level cache
//                 hold other lines, the branch predictor keeps what it
//                 learnt in the first run
//   flushed       the generator's code and the module's literals flushed from
//                 every cache level between the runs (to memory: the first
//                 run finds them in the last-level cache)
//   prefetched    the same code and literals read into the caches just before
//                 the first run
// Prints, per condition, nanoseconds per append of the first and of the
// second run (medians over rounds) and their ratio; the first round of the
// process, which also takes the page faults, is shown alone. Every round
// checks that both tables were built whole, the last also their texts.
#include <malloc.h>
#include <sys/mman.h>
#include <time.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/arguments.h"
#include "bench/creation_probe.h"
#include "bench/table_check.h"
#include "service/rubydata.h"
#include "service/table_shape.h"

namespace {

constexpr std::string_view kUsage =
    "usage: creation_costs [<rounds>]\n"
    "Runs each generator of the reading service into one table and at once again\n"
    "into a second, <rounds> times (40 when not given, at least 4) with the\n"
    "conditions by turns: nothing between the runs (as is), the lower caches\n"
    "emptied (evicted), the code and literals flushed to memory (flushed), or\n"
    "read into the caches before the first run (prefetched). Prints nanoseconds\n"
    "per append of the first and second run and their ratio, medians by\n"
    "condition, and the first round of the process alone.\n"
    "\n"
    "  -h, --help  print this help and exit\n"
    "\n"
    "Exit status: 0 done, 1 a round failed or built a table short or wrong,\n"
    "2 wrong arguments.\n";

using Range = CreationProbe::Range;

constexpr std::size_t kLine = 64;

void Flush(Range range) {
#if defined(__x86_64__)
    for (std::size_t offset = 0; offset < range.size; offset += kLine) _mm_clflush(range.begin + offset);
    _mm_mfence();
#else
    (void)range;
#endif
}

void Prefetch(Range range) {
    for (std::size_t offset = 0; offset < range.size; offset += kLine) {
        (void)*static_cast<const volatile char*>(range.begin + offset);
    }
}

// Runs 2 MB of no-operations and reads 2 MB of data, which pushes the
// generator's lines out of every cache below the last level.
class Evictor {
public:
    static constexpr std::size_t kSize = 2 << 20;
    Evictor() : data_(kSize, 1) {
#if defined(__x86_64__)
        void* code = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (code == MAP_FAILED) throw std::runtime_error("cannot map the eviction code");
        std::memset(code, 0x90, kSize - 1);          // nop
        static_cast<unsigned char*>(code)[kSize - 1] = 0xC3;  // ret
        if (mprotect(code, kSize, PROT_READ | PROT_EXEC) != 0) throw std::runtime_error("cannot run the eviction code");
        code_ = code;
#endif
    }
    Evictor(const Evictor&) = delete;
    Evictor& operator=(const Evictor&) = delete;
    ~Evictor() {
        if (code_ != nullptr) munmap(code_, kSize);
    }
    void Run() const {
        if (code_ != nullptr) reinterpret_cast<void (*)()>(code_)();
        Prefetch({data_.data(), data_.size()});
    }

private:
    void* code_ = nullptr;
    std::vector<char> data_;
};

enum class Condition { kAsIs, kEvicted, kFlushed, kPrefetched };
constexpr int kConditions = 4;
constexpr const char* kConditionNames[kConditions] = {"as is", "evicted", "flushed", "prefetched"};

struct RoundTimes {
    double first;   // nanoseconds per append
    double second;
};

// CPU time of the calling thread: on a shared machine, waits for the core
// would otherwise swamp the figure.
double Now() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Throws when a table was not built whole; with checkTexts also when its
// texts differ from the literals (kept to the last round: reading every text
// would change what the caches hold for the next).
RoundTimes Round(const CreationProbe& probe, const Evictor& evictor, Condition condition, bool checkTexts) {
    std::span<const ReadingGenerator> generators = probe.Generators();
    Rubydata* first = probe.Create({});
    Rubydata* second = probe.Create({});
    double firstTime = 0, secondTime = 0;
    for (std::size_t i = 0; i < generators.size(); ++i) {
        Range code = probe.GeneratorCode(i);
        if (condition == Condition::kPrefetched) {
            Prefetch(probe.Literals());
            Prefetch(code);
        }
        auto t0 = Now();
        generators[i](*first);
        auto t1 = Now();
        if (condition == Condition::kEvicted) evictor.Run();
        if (condition == Condition::kFlushed) {
            Flush(code);
            Flush(probe.Literals());
        }
        auto t2 = Now();
        generators[i](*second);
        auto t3 = Now();
        firstTime += t1 - t0;
        secondTime += t3 - t2;
    }
    bool whole = first->tableRecord->entryCount == kEntryCount && second->tableRecord->entryCount == kEntryCount;
    bool texts = !checkTexts || (whole && MatchesLiterals(*first) && MatchesLiterals(*second));
    probe.Destroy(first);
    probe.Destroy(second);
    if (!whole) throw std::runtime_error("a round built a table without every entry");
    if (!texts) throw std::runtime_error("a round built a table whose texts differ from the literals");
    return {firstTime / kEntryCount, secondTime / kEntryCount};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Throws unless every figure of the line is finite and above zero.
void PrintLine(const char* label, const std::vector<RoundTimes>& rounds) {
    std::vector<double> first, second, ratio;
    for (const RoundTimes& round : rounds) {
        first.push_back(round.first);
        second.push_back(round.second);
        ratio.push_back(round.second / round.first);
    }
    double figures[] = {Median(first), Median(second), Median(ratio)};
    std::printf("  %-26s %8.1f %8.1f %8.2f\n", label, figures[0], figures[1], figures[2]);
    for (double figure : figures) {
        if (!std::isfinite(figure) || figure <= 0) {
            throw std::runtime_error(std::string(label) + ": a figure not above zero");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string_view argument = argc > 1 ? argv[1] : "";
    if (AsksForHelp(argc, argv)) {
        std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
        return 0;
    }
    // At least a round in each condition, so that every line has its figures.
    std::optional<int> rounds = argument.empty() ? 40 : CountArgument(argument, kConditions);
    if (argc > 2) return Misuse("creation_costs", "one argument at most", kUsage);
    if (!rounds) return Misuse("creation_costs", "bad number of rounds \"" + std::string(argument) + "\"", kUsage);
    try {
        // Freed tables stay with the process, as they do in a warm run of
        // creations: otherwise every round would also time the page faults
        // of 12 MB of fresh memory, which on a virtual machine vary tenfold.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        CreationProbe probe(PLUGIN_MODULE_PATH);
        Evictor evictor;
        std::vector<RoundTimes> byCondition[kConditions];
        RoundTimes freshProcess = Round(probe, evictor, Condition::kAsIs, false);
        for (int round = 0; round < *rounds; ++round) {
            auto condition = static_cast<Condition>(round % kConditions);
            byCondition[round % kConditions].push_back(Round(probe, evictor, condition, round + 1 == *rounds));
        }
        std::printf("ns per append, each generator run twice (medians of %d rounds by turns)\n", *rounds);
        std::printf("  %-26s %8s %8s %8s\n", "", "first", "second", "ratio");
        PrintLine("first round of the process", {freshProcess});
        for (int condition = 0; condition < kConditions; ++condition) {
            PrintLine(kConditionNames[condition], byCondition[condition]);
        }
        return 0;
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "creation_costs: %s\n", error.what());
        return 1;
    }
}
