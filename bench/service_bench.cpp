// Creation and lookup of the reading service against plain standard-library
// baselines (and ICU's Han-Latin transliteration) measured in the same run,
// plus the first creation in a fresh process; prints every figure at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#if PHONLET_BENCH_ICU
#include <unicode/translit.h>
#include <unicode/unistr.h>
#endif

#include "bench/cold_start.h"
#include "bench/reading_literals.h"
#include "host/wide_string_text.h"
#include "service/rubydata.h"

namespace {

using Service = std::unique_ptr<IKxUnknown, void (*)(IKxUnknown*)>;

Service MakeService() { return Service(CreateRubydata(nullptr), DestroyRubydata); }

const std::vector<std::u32string>& TableTexts() {
    static const std::vector<std::u32string> texts(ReadingLiterals().begin(), ReadingLiterals().end());
    return texts;
}

// The baselines stand for the service only while both hold the same texts.
bool ServiceMatchesLiterals() {
    Service service = MakeService();
    const ReadingTable& table = *static_cast<Rubydata*>(service.get())->tableRecord;
    const std::vector<std::u32string>& texts = TableTexts();
    if (table.entryCount != texts.size()) return false;
    for (std::uint32_t i = 0; i < table.entryCount; ++i) {
        if (View(table.entryStorage[i]) != texts[i]) return false;
    }
    return true;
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

// Runs lookup on each code point of the order in turn, as long as the state asks.
template <class Lookup>
void OverCodePoints(benchmark::State& state, Order order, Lookup lookup) {
    const std::vector<std::uint32_t>& codePoints = CodePoints(order);
    std::size_t i = 0;
    for (auto _ : state) {
        lookup(codePoints[i]);
        i = i + 1 == codePoints.size() ? 0 : i + 1;
    }
}

void CreateAndDestroyService(benchmark::State& state) {
    for (auto _ : state) {
        Service service = MakeService();
        benchmark::DoNotOptimize(service.get());
    }
}
BENCHMARK(CreateAndDestroyService)->Unit(benchmark::kMillisecond);

// The same number of appends, all from the first generator: its code stays
// in the caches, so the figure is the work of creation without the fetching
// of 5 MB of straight-line code that runs once.
void CreateAndDestroyFromHotCode(benchmark::State& state) {
    std::span<const ReadingGenerator> all = AllReadingGenerators();
    const std::vector<ReadingGenerator> repeated(all.size() - 1, all.front());
    for (auto _ : state) {
        Service service(CreateRubydataWith(nullptr, repeated), DestroyRubydata);
        benchmark::DoNotOptimize(service.get());
    }
}
BENCHMARK(CreateAndDestroyFromHotCode)->Unit(benchmark::kMillisecond);

void BaselineFillVectorOfU32Strings(benchmark::State& state) {
    std::span<const char32_t* const> literals = ReadingLiterals();
    for (auto _ : state) {
        std::vector<std::u32string> table;
        table.reserve(literals.size());
        for (const char32_t* literal : literals) table.emplace_back(literal);
        benchmark::DoNotOptimize(table.data());
    }
}
BENCHMARK(BaselineFillVectorOfU32Strings)->Unit(benchmark::kMillisecond);

void LookupPinyin(benchmark::State& state, Order order) {
    Service service = MakeService();
    auto* data = static_cast<IPhonletData*>(service.get());
    OverCodePoints(state, order, [data](const std::uint32_t& c) {
        WideString pinyin = data->GetPinyin(c);
        benchmark::DoNotOptimize(View(pinyin).data());
    });
}
BENCHMARK_CAPTURE(LookupPinyin, sequential, Order::kSequential);
BENCHMARK_CAPTURE(LookupPinyin, random, Order::kRandom);

void BaselineCopyU32String(benchmark::State& state, Order order) {
    const std::vector<std::u32string>& texts = TableTexts();
    OverCodePoints(state, order, [&texts](std::uint32_t c) {
        std::u32string pinyin = texts[EntryIndex(c, RowText::kPinyin)];
        benchmark::DoNotOptimize(pinyin.data());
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
    OverCodePoints(state, order, [](std::uint32_t c) {
        icu::UnicodeString text(static_cast<UChar32>(c));
        transliterator->transliterate(text);
        benchmark::DoNotOptimize(text.getBuffer());
    });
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
            if (run.run_type == Run::RT_Iteration && !times_.contains(run.run_name.function_name)) {
                times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
    }
    // measured / baseline, against a ceiling.
    void PrintRatio(const char* label, const std::string& measured, const std::string& baseline, double goal) const {
        if (auto ratio = Ratio(measured, baseline)) PrintFigure(label, *ratio, "baseline", "<=", goal, *ratio <= goal);
    }
    // measured / baseline, shown to explain another figure.
    void PrintRatio(const char* label, const std::string& measured, const std::string& baseline) const {
        if (auto ratio = Ratio(measured, baseline)) std::printf("%-30s %8.2f× baseline\n", label, *ratio);
    }
    // How many times faster the service is than ICU, against a floor.
    void PrintIcuSpeedup(const char* label, const std::string& lookup, const std::string& icu, double goal) const {
        if (auto speedup = Ratio(icu, lookup)) {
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

private:
    std::optional<double> Ratio(const std::string& numerator, const std::string& denominator) const {
        auto n = times_.find(numerator), d = times_.find(denominator);
        if (n == times_.end() || d == times_.end()) return std::nullopt;
        return n->second / d->second;
    }
    std::map<std::string, double> times_;
};

// The first creation in fresh processes, through the cold_start program.
void PrintColdStart(int runs) {
    if (runs == 0) return;
    try {
        ColdStartFigures figures = MeasureColdStart(COLD_START_PROGRAM, runs);
        double ratio = figures.serviceNanoseconds / figures.baselineNanoseconds;
        RatioReporter::PrintFigure("first create (cold process)", ratio, "baseline", "<=", 1.5, ratio <= 1.5);
        std::printf("%-30s %8.0f minor page faults (baseline %.0f); medians of %d processes each\n", "",
                    figures.serviceFaults, figures.baselineFaults, runs);
    } catch (const std::exception& error) {
        std::printf("first create (cold process): %s\n", error.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    int coldRuns = 21;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cold_start_runs=", 18) == 0) {
            coldRuns = std::atoi(argv[i] + 18);
        } else {
            std::fprintf(stderr, "service_bench: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (!ServiceMatchesLiterals()) {
        std::fprintf(stderr, "service_bench: the service's table and the literals differ\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nFigures of this run: ratios of CPU times to baselines measured alongside (× baseline: below 1 is faster)\n");
    reporter.PrintRatio("create + destroy (warm)", "CreateAndDestroyService", "BaselineFillVectorOfU32Strings", 2.0);
    reporter.PrintRatio("  the same from hot code", "CreateAndDestroyFromHotCode", "BaselineFillVectorOfU32Strings");
    PrintColdStart(coldRuns);
    reporter.PrintRatio("lookup, sequential", "LookupPinyin/sequential", "BaselineCopyU32String/sequential", 1.0);
    reporter.PrintRatio("lookup, random", "LookupPinyin/random", "BaselineCopyU32String/random", 1.0);
#if PHONLET_BENCH_ICU
    reporter.PrintIcuSpeedup("lookup vs ICU, sequential", "LookupPinyin/sequential", "IcuHanLatin/sequential", 200);
    reporter.PrintIcuSpeedup("lookup vs ICU, random", "LookupPinyin/random", "IcuHanLatin/random", 200);
#else
    std::printf("ICU not found: Han-Latin comparison skipped\n");
#endif
    benchmark::Shutdown();
    return 0;
}
