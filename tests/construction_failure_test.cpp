// Construction of the complete service failing at one allocation or string
// event: the exception reaches the caller, every block comes back, and the
// next construction builds the whole table.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <numeric>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "host/test_controls.h"
#include "host/wide_string_text.h"
#include "host_string_printers.h"
#include "service/rubydata.h"

namespace {

using ServicePointer = std::unique_ptr<Rubydata, void (*)(IKxUnknown*)>;

ServicePointer Build() { return ServicePointer(static_cast<Rubydata*>(CreateRubydata(nullptr)), DestroyRubydata); }

// The string events of one generator, numbered as a whole construction counts them (from 1).
struct GeneratorEvents {
    std::uint64_t first;
    std::uint64_t count;
    std::uint32_t appends;
    std::uint32_t firstCodePoint;
};

// Measured by running the generators one by one on an empty table, so that
// the boundaries follow the data rather than a figure written here.
const std::vector<GeneratorEvents>& Generators() {
    static const std::vector<GeneratorEvents> generators = [] {
        std::vector<GeneratorEvents> measured;
        ServicePointer service(CreateRubydataWith(nullptr, {}), DestroyRubydata);
        const ReadingTable& table = *service->tableRecord;
        std::uint64_t next = 1;
        for (ReadingGenerator generator : AllReadingGenerators()) {
            std::uint32_t entries = table.entryCount;
            std::uint64_t strings = host_test::StringCount();
            generator(*service);
            std::uint64_t count = host_test::StringCount() - strings;
            measured.push_back({next, count, table.entryCount - entries, kFirstCodePoint + entries / kTextsPerRow});
            next += count;
        }
        return measured;
    }();
    return generators;
}

std::uint64_t TotalStringEvents() { return Generators().back().first + Generators().back().count - 1; }

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

struct Trap {
    const char* what;
    void (*arm)(std::uint64_t) noexcept;
    std::uint64_t (*count)() noexcept;
};
constexpr Trap kAllocation{"allocation", host_test::FailAllocation, host_test::AllocationCount};
constexpr Trap kString{"string event", host_test::FailString, host_test::StringCount};

std::string Describe(const Trap& trap, std::uint64_t n) {
    std::string text = std::string(trap.what) + " " + std::to_string(n);
    if (&trap != &kString) return text;
    const std::vector<GeneratorEvents>& generators = Generators();
    auto after = std::upper_bound(generators.begin(), generators.end(), n,
                                  [](std::uint64_t event, const GeneratorEvents& g) { return event < g.first; });
    const GeneratorEvents& g = *(after - 1);
    return text + " of " + std::to_string(TotalStringEvents()) + ": generator " +
           std::to_string(after - generators.begin()) + " of " + std::to_string(generators.size()) + " (from U+" +
           Hex(g.firstCodePoint) + "), its event " + std::to_string(n - g.first + 1) + " of " +
           std::to_string(g.count);
}

void ExpectComplete(Rubydata& service) {
    const ReadingTable& table = *service.tableRecord;
    EXPECT_EQ(table.entryCount, kEntryCount);
    EXPECT_EQ(table.entryCapacity, kEntryCount);
    EXPECT_EQ(service.GetSortKey(kLastCodePoint), WideString(U"YU4,26;", kUpToTerminator));
}

// The construction stops at event n and gives back every block; the next one
// builds the whole table.
void ExpectConstructionFailsAt(const Trap& trap, std::uint64_t n) {
    SCOPED_TRACE(Describe(trap, n));
    host_test::FailureScope failures;
    std::uint64_t blocks = host_test::LiveBlocks(), bytes = host_test::LiveBytes(), events = trap.count();
    trap.arm(n);
    EXPECT_THROW(Build(), std::bad_alloc);
    host_test::DisarmFailures();
    EXPECT_EQ(trap.count() - events, n) << "events made";
    EXPECT_EQ(host_test::LiveBlocks(), blocks);
    EXPECT_EQ(host_test::LiveBytes(), bytes);
    ExpectComplete(*Build());
}

// The count events from first on, in order.
std::vector<std::uint64_t> EventsFrom(std::uint64_t first, std::uint64_t count) {
    std::vector<std::uint64_t> events(count);
    std::iota(events.begin(), events.end(), first);
    return events;
}

// Checks each event of a sweep. One fault (a reading changed, say) would fail
// the same way at thousands of events: the failures of the first event that
// fails are shown, and the others are only counted.
void ExpectConstructionFailsAtEach(const Trap& trap, std::span<const std::uint64_t> events) {
    std::size_t failing = 0;
    std::uint64_t firstFailing = 0;
    for (std::uint64_t n : events) {
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter held(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            ExpectConstructionFailsAt(trap, n);
        }
        if (failures.size() == 0) continue;
        if (failing++ == 0) {
            firstFailing = n;
            for (int i = 0; i < failures.size(); ++i) {
                const ::testing::TestPartResult& failure = failures.GetTestPartResult(i);
                ADD_FAILURE_AT(failure.file_name() ? failure.file_name() : __FILE__, failure.line_number())
                    << failure.message();
            }
        }
    }
    EXPECT_EQ(failing, 0u) << "events of " << events.size() << " where a check failed, the first "
                           << Describe(trap, firstFailing) << " (shown above)";
}

// Every append is one temporary and its copy into the table: nothing else in
// a construction makes a string, so the measured generators number its events.
TEST(CompleteConstructionFailure, GeneratorsNumberTheConstructionsStringEvents) {
    const std::vector<GeneratorEvents>& generators = Generators();
    ASSERT_EQ(generators.size(), AllReadingGenerators().size());
    for (std::size_t i = 0; i < generators.size(); ++i) {
        EXPECT_EQ(generators[i].count, 2u * generators[i].appends) << "generator " << i + 1;
        EXPECT_GT(generators[i].appends, 0u) << "generator " << i + 1;
    }
    std::uint64_t strings = host_test::StringCount();
    ServicePointer service = Build();
    EXPECT_EQ(host_test::StringCount() - strings, TotalStringEvents());
    EXPECT_EQ(TotalStringEvents(), 2u * kEntryCount);
}

TEST(CompleteConstructionFailure, AtEachAllocation) {
    std::uint64_t allocations = host_test::AllocationCount();
    Build().reset();
    allocations = host_test::AllocationCount() - allocations;
    ASSERT_EQ(allocations, 3u) << "the object, the table record and its storage";
    ExpectConstructionFailsAtEach(kAllocation, EventsFrom(1, allocations));

    // Armed one past the last allocation, the construction has nothing to fail.
    host_test::FailureScope failures;
    host_test::FailAllocation(allocations + 1);
    ServicePointer service = Build();
    ExpectComplete(*service);
}

TEST(CompleteConstructionFailure, AtEachStringEventOfTheLastGenerator) {
    const GeneratorEvents& last = Generators().back();
    ExpectConstructionFailsAtEach(kString, EventsFrom(last.first, last.count));
}

// The longer sweeps are dealt out in turn to slices that run as tests of
// their own, so that they run side by side.
constexpr int kSlices = 6;

class CompleteConstructionFailureSlice : public ::testing::TestWithParam<int> {
protected:
    void ExpectFailuresAtSliceOf(const std::vector<std::uint64_t>& events) {
        std::vector<std::uint64_t> slice;
        for (std::size_t i = GetParam(); i < events.size(); i += kSlices) slice.push_back(events[i]);
        ExpectConstructionFailsAtEach(kString, slice);
    }
};

TEST_P(CompleteConstructionFailureSlice, AtEachStringEventOfTheFirstGenerator) {
    const GeneratorEvents& first = Generators().front();
    ExpectFailuresAtSliceOf(EventsFrom(first.first, first.count));
}

// The last event of one generator and the first of the next.
std::vector<std::uint64_t> BoundaryEvents() {
    const std::vector<GeneratorEvents>& generators = Generators();
    std::vector<std::uint64_t> events;
    for (std::size_t i = 1; i < generators.size(); ++i) {
        events.push_back(generators[i].first - 1);
        events.push_back(generators[i].first);
    }
    return events;
}

TEST_P(CompleteConstructionFailureSlice, OnBothSidesOfEachGeneratorBoundary) {
    ExpectFailuresAtSliceOf(BoundaryEvents());
}

// Events between the first and the last generator, off the boundaries, drawn
// with a fixed seed so that every run tries the same ones.
constexpr std::size_t kSampledEvents = 2400;

std::vector<std::uint64_t> SampledEvents() {
    const std::vector<GeneratorEvents>& generators = Generators();
    std::vector<std::uint64_t> boundaryEvents = BoundaryEvents();
    std::set<std::uint64_t> boundaries(boundaryEvents.begin(), boundaryEvents.end());
    std::uint64_t low = generators[1].first, span = generators.back().first - low;
    std::mt19937_64 random(0x4E009FA5);
    std::set<std::uint64_t> drawn;
    while (drawn.size() < kSampledEvents) {
        std::uint64_t n = low + random() % span;
        if (!boundaries.contains(n)) drawn.insert(n);
    }
    return {drawn.begin(), drawn.end()};
}

TEST_P(CompleteConstructionFailureSlice, AtSampledStringEvents) { ExpectFailuresAtSliceOf(SampledEvents()); }

INSTANTIATE_TEST_SUITE_P(Slice, CompleteConstructionFailureSlice, ::testing::Range(0, kSlices));

}  // namespace
