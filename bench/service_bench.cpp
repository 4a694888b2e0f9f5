// Creation and lookup of the reading service against plain standard-library
// baselines measured in the same run; prints each ratio at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "service/rubydata.h"

namespace {

using Service = std::unique_ptr<IKxUnknown, void (*)(IKxUnknown*)>;

Service MakeService() { return Service(CreateRubydata(nullptr), DestroyRubydata); }

// Every text of the table, zero-terminated, standing in for its literal.
const std::vector<std::u32string>& TableTexts() {
    static const std::vector<std::u32string> texts = [] {
        Service service = MakeService();
        const ReadingTable& table = *static_cast<Rubydata*>(service.get())->tableRecord;
        std::vector<std::u32string> all;
        for (std::uint32_t i = 0; i < table.entryCount; ++i) all.emplace_back(table.entryStorage[i].View());
        return all;
    }();
    return texts;
}

void CreateAndDestroyService(benchmark::State& state) {
    for (auto _ : state) {
        Service service = MakeService();
        benchmark::DoNotOptimize(service.get());
    }
}
BENCHMARK(CreateAndDestroyService)->Unit(benchmark::kMillisecond);

void BaselineFillVectorOfU32Strings(benchmark::State& state) {
    std::vector<const char32_t*> literals;
    for (const std::u32string& text : TableTexts()) literals.push_back(text.c_str());
    for (auto _ : state) {
        std::vector<std::u32string> table;
        table.reserve(literals.size());
        for (const char32_t* literal : literals) table.emplace_back(literal);
        benchmark::DoNotOptimize(table.data());
    }
}
BENCHMARK(BaselineFillVectorOfU32Strings)->Unit(benchmark::kMillisecond);

// Lookups over a spread of code points, so that every entry length takes its turn.
void LookupPinyinAndSortKey(benchmark::State& state) {
    Service service = MakeService();
    auto* data = static_cast<IPhonletData*>(service.get());
    std::uint32_t c = 0x4E00;
    for (auto _ : state) {
        WideString pinyin = data->GetPinyin(c);
        WideString key = data->GetSortKey(c);
        benchmark::DoNotOptimize(pinyin.Data());
        benchmark::DoNotOptimize(key.Data());
        c = c == 0x9FA5 ? 0x4E00 : c + 1;
    }
}
BENCHMARK(LookupPinyinAndSortKey);

void BaselineCopyU32Strings(benchmark::State& state) {
    const std::vector<std::u32string>& texts = TableTexts();
    std::size_t row = 0;
    for (auto _ : state) {
        std::u32string pinyin = texts[6 * row];
        std::u32string key = texts[6 * row + 5];
        benchmark::DoNotOptimize(pinyin.data());
        benchmark::DoNotOptimize(key.data());
        row = row + 1 == texts.size() / 6 ? 0 : row + 1;
    }
}
BENCHMARK(BaselineCopyU32Strings);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median stands for the benchmark.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !times_.contains(run.run_name.function_name)) {
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    void PrintRatio(const char* label, const std::string& measured, const std::string& baseline) const {
        auto m = times_.find(measured), b = times_.find(baseline);
        if (m == times_.end() || b == times_.end()) return;
        std::printf("%-34s %6.2f  (%s / %s)\n", label, m->second / b->second, measured.c_str(), baseline.c_str());
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    TableTexts();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios to the baselines of this run (below 1.0: faster than the baseline)\n");
    reporter.PrintRatio("create + destroy service", "CreateAndDestroyService", "BaselineFillVectorOfU32Strings");
    reporter.PrintRatio("lookup (pinyin + sort key)", "LookupPinyinAndSortKey", "BaselineCopyU32Strings");
    benchmark::Shutdown();
    return 0;
}
