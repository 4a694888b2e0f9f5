// The first creation of the reading service in a fresh process, the way the
// host makes it, against filling a vector of std::u32string from literals.
//   cold_start [<runs>]     both measured in fresh processes by turns; medians and ratio
//   cold_start service      loads the module, times its first creation only
//   cold_start baseline     times the first fill of the vector only
// A measuring mode prints "<CPU nanoseconds> <minor page faults>" of its timed part.
#include <sys/resource.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/cold_start.h"
#include "bench/reading_literals.h"
#include "host/class_registry.h"
#include "host/host_objects.h"
#include "host/phonlet_data.h"
#include "host/plugin_loader.h"
#include "host/wide_string_text.h"
#include "service/class_list.h"
#include "service/table_shape.h"

namespace {

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// CPU time (user and system, so page faults count) of what runs between
// construction and Print: on a shared machine, waits for the core would
// otherwise swamp the figure.
class TimedPart {
public:
    TimedPart() : faults_(MinorFaults()), start_(CpuNanoseconds()) {}
    void Print() const {
        long long elapsed = CpuNanoseconds() - start_;
        long faults = MinorFaults() - faults_;
        std::printf("%lld %ld\n", elapsed, faults);
    }

private:
    static long long CpuNanoseconds() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
    }
    long faults_;
    long long start_;
};

// Loading, start-up and registration stay outside the timed part: it holds
// the first run of the generators' code and the building of the table.
int FirstCreation() {
    LoadedPlugIn plugIn(PLUGIN_MODULE_PATH);
    const auto& reading = plugIn.Class(kRubydataClassID);
    ServiceOwner owner;

    TimedPart timed;
    IKxUnknown* object = reading.createProc(&owner);
    timed.Print();

    // A table that ends on the last literal was built whole.
    std::uint32_t last = kLastCodePoint;
    bool whole = static_cast<IPhonletData*>(object)->GetSortKey(last) == ReadingLiterals().back();
    reading.destroyProc(object);
    if (!whole) throw std::runtime_error("the service's table does not end on the last literal");
    return 0;
}

int FirstFill() {
    std::span<const char32_t* const> literals = ReadingLiterals();
    TimedPart timed;
    std::vector<std::u32string> table;
    table.reserve(literals.size());
    for (const char32_t* literal : literals) table.emplace_back(literal);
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
    try {
        std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "service") return FirstCreation();
        if (mode == "baseline") return FirstFill();
        return Compare(mode.empty() ? 21 : std::stoi(mode));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cold_start: %s\n", error.what());
        return 1;
    }
}
