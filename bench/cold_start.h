// The first creation of the reading service in a fresh process, against the
// first fill of a vector of std::u32string from the same texts as literals.
#pragma once

#include <string>

// Medians over fresh processes of the CPU time of the first creation (or
// fill) and of the minor page faults taken inside it.
struct ColdStartFigures {
    double serviceNanoseconds;
    double baselineNanoseconds;
    double serviceFaults;
    double baselineFaults;
};

// Spawns program with "service" and "baseline" by turns, runs times each
// after one discarded round (which leaves the files in the page cache).
// Throws std::runtime_error when a child fails or answers a time or a count
// of page faults that is not above zero.
ColdStartFigures MeasureColdStart(const std::string& program, int runs);
