// Creation and lookup of the reading service against plain standard-library
// baselines (and ICU's Han-Latin transliteration) measured in the same run,
// plus the first creation in a fresh process; prints every figure at the end.
// The service comes from the module loaded with dlopen, as the host makes it:
// where code lies changes what creation costs, so no copy of it is linked in.
// It stops with status 1 before measuring when the literals or the table built
// through the module's symbol table differ from the host's table, and ends
// with status 1 when a figure was not produced or is not above zero; a
// benchmark whose timed loop did not build what it stands for (every row of
// a table, a text for each lookup) produces none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#if PHONLET_BENCH_ICU
#include <unicode/translit.h>
#include <unicode/unistr.h>
#endif

#include "bench/cold_start.h"
#include "bench/arguments.h"
#include "bench/creation_probe.h"
#include "bench/reading_literals.h"
#include "bench/table_check.h"
#include "host/phonlet_data.h"
#include "host/plugin_loader.h"
#include "host/wide_string_text.h"
#include "service/class_list.h"
#include "service/rubydata.h"
#include "service/table_shape.h"

namespace {

struct ReadingClass {
    ClassCreateProc create;
    ClassDestroyProc destroy;
};

// The module stays loaded for the whole run.
const ReadingClass& ModuleReadingClass() {
    static const LoadedPlugIn module(PLUGIN_MODULE_PATH);
    static const ReadingClass procs = [] {
        const auto& registration = module.Class(kRubydataClassID);
        return ReadingClass{registration.createProc, registration.destroyProc};
    }();
    return procs;
}

const CreationProbe& Probe() {
    static const CreationProbe probe(PLUGIN_MODULE_PATH);
    return probe;
}

using Service = std::unique_ptr<IKxUnknown, ClassDestroyProc>;

Service MakeService() {
    const ReadingClass& reading = ModuleReadingClass();
    return Service(reading.create(nullptr), reading.destroy);
}

const std::vector<std::u32string>& TableTexts() {
    static const std::vector<std::u32string> texts(ReadingLiterals().begin(), ReadingLiterals().end());
    return texts;
}

// The creation through the symbol table stands beside the host's only while
// it builds the same table.
bool ProbeMatchesLiterals() {
    const CreationProbe& probe = Probe();
    Rubydata* object = probe.Create(probe.Generators());
    bool matches = MatchesLiterals(*object);
    probe.Destroy(object);
    return matches;
}

enum class Order { kSequential, kRandom };

// Every code point of the table once; the random order is fixed by its seed.
const std::vector<std::uint32_t>& CodePoints(Order order) {
    static const std::vector<std::uint32_t> sequential = [] {
        std::vector<std::uint32_t> all;
        for (std::uint32_t c = kFirstCodePoint; c <= kLastCodePoint; ++c) all.push_back(c);
        return all;
    }();
    static const std::vector<std::uint32_t> shuffled = [] {
        std::vector<std::uint32_t> all = sequential;
        std::shuffle(all.begin(), all.end(), std::mt19937(2023));
        return all;
    }();
    return order == Order::kSequential ? sequential : shuffled;
}

// Runs lookup on each code point of the order in turn, as long as the state
// asks. A lookup answers whether it built its text; one that did not spoils
// the benchmark.
template <class Lookup>
void OverCodePoints(benchmark::State& state, Order order, Lookup lookup) {
    const std::vector<std::uint32_t>& codePoints = CodePoints(order);
    std::size_t i = 0;
    bool built = true;
    for (auto _ : state) {
        built &= lookup(codePoints[i]);
        i = i + 1 == codePoints.size() ? 0 : i + 1;
    }
    if (!built) state.SkipWithError("a lookup built no text");
}

// The entries of a table the module built.
std::uint32_t Entries(IKxUnknown* object) {
    return static_cast<Rubydata*>(static_cast<IPhonletData*>(object))->tableRecord->entryCount;
}

void CreateAndDestroyService(benchmark::State& state) {
    bool whole = true;
    for (auto _ : state) {
        Service service = MakeService();
        benchmark::DoNotOptimize(service.get());
        whole &= Entries(service.get()) == kEntryCount;
    }
    if (!whole) state.SkipWithError("a creation built a table without every entry");
}
BENCHMARK(CreateAndDestroyService)->Unit(benchmark::kMillisecond);

// The module's creation code from a list of generators, reached through its
// symbol table; a whole creation that way is shown beside the figure above,
// which takes the host's way in.
void CreateAndDestroyThroughProbe(benchmark::State& state, bool hotCode) {
    const CreationProbe& probe = Probe();
    std::span<const ReadingGenerator> all = probe.Generators();
    // The same number of appends (less the last block's 12), all from the
    // first generator: its code stays in the caches.
    const std::vector<ReadingGenerator> repeated(all.size() - 1, all.front());
    std::span<const ReadingGenerator> generators = hotCode ? std::span(repeated) : all;
    const std::uint32_t entries = hotCode ? repeated.size() * kRowsPerBlock * kTextsPerRow : kEntryCount;
    bool whole = true;
    for (auto _ : state) {
        Rubydata* object = probe.Create(generators);
        benchmark::DoNotOptimize(object);
        whole &= object->tableRecord->entryCount == entries;
        probe.Destroy(object);
    }
    if (!whole) state.SkipWithError("a creation built a table without every entry of its generators");
}
BENCHMARK_CAPTURE(CreateAndDestroyThroughProbe, every_generator, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CreateAndDestroyThroughProbe, hot_code, true)->Unit(benchmark::kMillisecond);

void BaselineFillVectorOfU32Strings(benchmark::State& state) {
    std::span<const char32_t* const> literals = ReadingLiterals();
    bool whole = true;
    for (auto _ : state) {
        std::vector<std::u32string> table;
        table.reserve(literals.size());
        for (const char32_t* literal : literals) table.emplace_back(literal);
        benchmark::DoNotOptimize(table.data());
        whole &= table.size() == kEntryCount;
    }
    if (!whole) state.SkipWithError("a fill built a vector without every literal");
}
BENCHMARK(BaselineFillVectorOfU32Strings)->Unit(benchmark::kMillisecond);

void LookupPinyin(benchmark::State& state, Order order) {
    Service service = MakeService();
    auto* data = static_cast<IPhonletData*>(service.get());
    OverCodePoints(state, order, [data](const std::uint32_t& c) {
        WideString pinyin = data->GetPinyin(c);
        benchmark::DoNotOptimize(View(pinyin).data());
        return !View(pinyin).empty();
    });
}
BENCHMARK_CAPTURE(LookupPinyin, sequential, Order::kSequential);
BENCHMARK_CAPTURE(LookupPinyin, random, Order::kRandom);

void BaselineCopyU32String(benchmark::State& state, Order order) {
    const std::vector<std::u32string>& texts = TableTexts();
    OverCodePoints(state, order, [&texts](std::uint32_t c) {
        std::u32string pinyin = texts[EntryIndex(c, RowText::kPinyin)];
        benchmark::DoNotOptimize(pinyin.data());
        return !pinyin.empty();
    });
}
BENCHMARK_CAPTURE(BaselineCopyU32String, sequential, Order::kSequential);
BENCHMARK_CAPTURE(BaselineCopyU32String, random, Order::kRandom);

#if PHONLET_BENCH_ICU
void IcuHanLatin(benchmark::State& state, Order order) {
    // Made once: loading the rules takes far longer than any run.
    static const std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    if (transliterator == nullptr) {
        state.SkipWithError("ICU has no Han-Latin transliterator");
        return;
    }
    // ICU leaves a few ideographs as they are; with not one transliterated
    // the loop timed nothing of its work.
    bool transliterated = false;
    OverCodePoints(state, order, [&transliterated](std::uint32_t c) {
        icu::UnicodeString text(static_cast<UChar32>(c));
        transliterator->transliterate(text);
        benchmark::DoNotOptimize(text.getBuffer());
        transliterated |= text != icu::UnicodeString(static_cast<UChar32>(c));
        return !text.isEmpty();
    });
    if (!transliterated) state.SkipWithError("ICU transliterated no ideograph");
}
BENCHMARK_CAPTURE(IcuHanLatin, sequential, Order::kSequential);
BENCHMARK_CAPTURE(IcuHanLatin, random, Order::kRandom);
#endif

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median stands for the benchmark. CPU time, as
        // on a shared machine the wall clock also counts waits for the core.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !times_.contains(run.run_name.function_name))) {
                times_[run.run_name.function_name] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }
    // measured / baseline, against a ceiling.
    void PrintRatio(const char* label, const std::string& measured, const std::string& baseline, double goal) {
        if (auto ratio = Produced(label, Ratio(measured, baseline))) {
            PrintFigure(label, *ratio, "baseline", "<=", goal, *ratio <= goal);
        }
    }
    // measured / baseline, shown to explain another figure.
    void PrintRatio(const char* label, const std::string& measured, const std::string& baseline) {
        if (auto ratio = Produced(label, Ratio(measured, baseline))) {
            std::printf("%-30s %8.2f× baseline\n", label, *ratio);
        }
    }
    // The time of one of count steps (the appends of a creation), in nanoseconds.
    void PrintPerStep(const char* label, const std::string& measured, double count) {
        auto time = times_.find(measured);
        auto step = time == times_.end() ? std::nullopt : std::optional(time->second / count * 1e9);
        if (Produced(label, step)) std::printf("%-30s %8.1f ns\n", label, *step);
    }
    // How many times faster the service is than ICU, against a floor.
    void PrintIcuSpeedup(const char* label, const std::string& lookup, const std::string& icu, double goal) {
        if (auto speedup = Produced(label, Ratio(icu, lookup))) {
            PrintFigure(label, *speedup, "faster than ICU Han-Latin", ">=", goal, *speedup >= goal);
        }
    }
    static void PrintFigure(const char* label, double figure, const char* unit, const char* relation, double goal,
                            bool met) {
        // Speed-ups run to hundreds; ratios sit near 1.
        bool large = goal >= 100;
        std::printf("%-30s %8.*f× %-26s goal %s %-5.*f %s\n", label, large ? 0 : 2, figure, unit, relation,
                    large ? 0 : 1, goal, met ? "met" : "MISSED");
    }
    // The labels of the figures asked for that were not produced, or not above zero.
    const std::vector<std::string>& Missing() const { return missing_; }

private:
    std::optional<double> Ratio(const std::string& numerator, const std::string& denominator) const {
        auto n = times_.find(numerator), d = times_.find(denominator);
        if (n == times_.end() || d == times_.end()) return std::nullopt;
        return n->second / d->second;
    }
    std::optional<double> Produced(const char* label, std::optional<double> figure) {
        if (figure && std::isfinite(*figure) && *figure > 0) return figure;
        std::printf("%-30s not produced\n", label);
        missing_.push_back(label);
        return std::nullopt;
    }
    std::vector<std::string> missing_;
    std::map<std::string, double> times_;  // seconds
};

// The first creation in fresh processes, through the cold_start program;
// false when it failed.
bool PrintColdStart(int runs) {
    try {
        ColdStartFigures figures = MeasureColdStart(COLD_START_PROGRAM, runs);
        double ratio = figures.serviceNanoseconds / figures.baselineNanoseconds;
        RatioReporter::PrintFigure("first create (cold process)", ratio, "baseline", "<=", 1.5, ratio <= 1.5);
        std::printf("%-30s %8.0f minor page faults (baseline %.0f); medians of %d processes each\n", "",
                    figures.serviceFaults, figures.baselineFaults, runs);
        return true;
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "service_bench: first create (cold process): %s\n", error.what());
        return false;
    }
}

constexpr std::string_view kUsage =
    "usage: service_bench [--cold_start_runs=<runs>] [Google Benchmark options]\n"
    "Times creation and lookup of the reading service through the module, and\n"
    "the baselines beside them, then prints every figure as a ratio to its\n"
    "baseline, the first creation in a fresh process included (through\n"
    "cold_start).\n"
    "\n"
    "  --cold_start_runs=<runs>  fresh processes for the first creation and for\n"
    "                            its baseline, each (21 when not given)\n"
    "  -h, --help                print this help and exit\n"
    "\n"
    "Exit status: 0 done, 1 a table differs from the literals or a figure was not\n"
    "produced, 2 wrong arguments.\n"
    "\n"
    "Google Benchmark options:\n";

// This program's usage, then the benchmark library's own flags.
void PrintUsage() {
    std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
    std::fflush(stdout);
    benchmark::PrintDefaultHelp();
}

}  // namespace

int main(int argc, char** argv) {
    // The library answers --help itself, with PrintUsage, wherever it stands;
    // -h it does not know.
    if (AsksForHelp(argc, argv)) {
        PrintUsage();
        return 0;
    }
    benchmark::Initialize(&argc, argv, PrintUsage);
    std::optional<int> coldRuns = 21;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i], option = "--cold_start_runs=";
        coldRuns = argument.starts_with(option) ? CountArgument(argument.substr(option.size()), 1) : std::nullopt;
        if (!coldRuns) return Misuse("service_bench", "bad argument \"" + std::string(argument) + "\"", kUsage);
    }
    try {
        Service service = MakeService();
        if (!MatchesLiterals(*static_cast<IPhonletData*>(service.get()))) {
            std::fprintf(stderr, "service_bench: the service's table and the literals differ\n");
            return 1;
        }
        if (!ProbeMatchesLiterals()) {
            std::fprintf(stderr, "service_bench: the table built through the module's symbol table differs\n");
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "service_bench: %s\n", error.what());
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nFigures of this run: ratios of CPU times to baselines measured alongside (× baseline: below 1 is faster)\n");
    reporter.PrintRatio("create + destroy (warm)", "CreateAndDestroyService", "BaselineFillVectorOfU32Strings", 2.0);
    reporter.PrintRatio("  by the module's own list", "CreateAndDestroyThroughProbe/every_generator",
                        "BaselineFillVectorOfU32Strings");
    reporter.PrintRatio("  the same from hot code", "CreateAndDestroyThroughProbe/hot_code", "BaselineFillVectorOfU32Strings");
    reporter.PrintPerStep("  one append, warm", "CreateAndDestroyService", kEntryCount);
    reporter.PrintPerStep("  baseline, one string", "BaselineFillVectorOfU32Strings", kEntryCount);
    bool coldStartRan = PrintColdStart(*coldRuns);
    reporter.PrintRatio("lookup, sequential", "LookupPinyin/sequential", "BaselineCopyU32String/sequential", 1.0);
    reporter.PrintRatio("lookup, random", "LookupPinyin/random", "BaselineCopyU32String/random", 1.0);
#if PHONLET_BENCH_ICU
    reporter.PrintIcuSpeedup("lookup vs ICU, sequential", "LookupPinyin/sequential", "IcuHanLatin/sequential", 200);
    reporter.PrintIcuSpeedup("lookup vs ICU, random", "LookupPinyin/random", "IcuHanLatin/random", 200);
#else
    std::printf("ICU not found: Han-Latin comparison skipped\n");
#endif
    benchmark::Shutdown();
    std::fflush(stdout);
    for (const std::string& label : reporter.Missing()) {
        const char* name = label.c_str() + label.find_first_not_of(' ');
        std::fprintf(stderr, "service_bench: figure not produced: %s\n", name);
    }
    return coldStartRan && reporter.Missing().empty() ? 0 : 1;
}
