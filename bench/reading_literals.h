// Every text of the reading table as a UTF-32 literal, six a row in table
// order; generated from the data files for the benchmarks' baselines.
#pragma once

#include <span>

std::span<const char32_t* const> ReadingLiterals() noexcept;
