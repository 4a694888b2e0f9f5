// Lookups on one service from many threads at once, after it was built on
// one: a lookup changes nothing, so every thread must see what one thread
// sees. Run under ThreadSanitizer too, where any shared write is a finding.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "host/wide_string_text.h"
#include "host_string_printers.h"
#include "service/rubydata.h"

namespace {

using Lookup = WideString (IPhonletData::*)(const std::uint32_t&);
constexpr std::array<Lookup, kTextsPerRow> kLookups{&IPhonletData::GetPinyin,     &IPhonletData::GetPinyinCapitalized,
                                         &IPhonletData::GetPinyinUpper, &IPhonletData::GetZhuyin,
                                         &IPhonletData::GetStrokeCount, &IPhonletData::GetSortKey};
constexpr std::uint32_t kThreads = 8;

TEST(ConcurrentLookups, EightThreadsSeeWhatOneThreadSees) {
    std::unique_ptr<IKxUnknown, void (*)(IKxUnknown*)> object(CreateRubydata(nullptr), DestroyRubydata);
    IPhonletData& service = *static_cast<Rubydata*>(object.get());

    // Six answers a code point, in table order, from this thread alone.
    std::vector<WideString> expected;
    expected.reserve(kRowCount * kLookups.size());
    for (std::uint32_t c = kFirstCodePoint; c <= kLastCodePoint; ++c) {
        for (Lookup lookup : kLookups) expected.push_back((service.*lookup)(c));
    }
    ASSERT_EQ(expected.front(), WideString(U"yī", kUpToTerminator));
    ASSERT_EQ(expected.back(), WideString(U"YU4,26;", kUpToTerminator));

    std::array<std::size_t, kThreads> mismatches{};
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (std::uint32_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            // Each thread starts at its own place, every other one walks
            // backwards, and each takes the six lookups in its own order, so
            // that threads meet on the same rows from different sides.
            for (std::uint32_t step = 0; step < kRowCount; ++step) {
                std::uint32_t walked = t % 2 == 0 ? step : kRowCount - 1 - step;
                std::uint32_t k = (t * kRowCount / kThreads + walked) % kRowCount;
                for (std::size_t i = 0; i < kLookups.size(); ++i) {
                    std::size_t which = (i + t) % kLookups.size();
                    std::uint32_t c = kFirstCodePoint + k;
                    if (!((service.*kLookups[which])(c) == expected[k * kLookups.size() + which])) ++mismatches[t];
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::uint32_t t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0u) << "thread " << t;
}

}  // namespace
