// A run's waits: within their rule, spread as the rule says, and the same for the same seed.
#include "RunWaits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace {

WaitRule Uniform(std::uint32_t minMs, std::uint32_t maxMs) {
    WaitRule r;
    r.minMs = minMs;
    r.maxMs = maxMs;
    return r;
}

WaitRule NonAging(std::uint32_t minMs, std::uint32_t maxMs, std::uint32_t meanMs) {
    WaitRule r = Uniform(minMs, maxMs);
    r.kind = WaitRule::Kind::NonAging;
    r.meanMs = meanMs;
    return r;
}

WaitRule List(std::vector<std::uint32_t> list, bool shuffled) {
    WaitRule r;
    r.kind = WaitRule::Kind::List;
    r.list = std::move(list);
    r.shuffled = shuffled;
    return r;
}

std::vector<std::uint32_t> Draw(const WaitRule& rule, std::uint64_t seed, int n) {
    RunWaits waits(rule, seed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(waits.Next());
    return out;
}

} // namespace

// The PVT's 2-10 s: 3 000 waits in 16 equal bins against the uniform. With a fixed seed the
// outcome is fixed; the bound is the chi-square's 0.1 % point for 15 degrees of freedom, so a
// generator or mapping that favours part of the range fails it.
TEST(RunWaits, UniformWaitsFillTheirRangeEvenly) {
    const WaitRule rule = Uniform(2000, 10000);
    const std::vector<std::uint32_t> waits = Draw(rule, 20261213, 3000);
    std::array<int, 16> bins{};
    for (std::uint32_t w : waits) {
        ASSERT_GE(w, 2000u);
        ASSERT_LE(w, 10000u);
        ++bins[std::min<std::size_t>(15, std::size_t(w - 2000) * 16 / 8001)];
    }
    const double expected = 3000.0 / 16;
    double chi = 0;
    for (int count : bins)
        chi += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chi, 37.70);
    EXPECT_LT(*std::min_element(waits.begin(), waits.end()), 2100u);
    EXPECT_GT(*std::max_element(waits.begin(), waits.end()), 9900u);
}

TEST(RunWaits, TheSameSeedGivesTheSameWaitsAndAnotherDoesNot) {
    const WaitRule rules[] = {
        Uniform(1000, 4000),
        NonAging(2000, 10000, 4000),
        List({1000, 2000, 3000, 4000, 5000}, true),
    };
    for (const WaitRule& rule : rules) {
        SCOPED_TRACE(int(rule.kind));
        EXPECT_EQ(Draw(rule, 7, 50), Draw(rule, 7, 50));
        EXPECT_NE(Draw(rule, 7, 50), Draw(rule, 8, 50));
    }
    // Fixed for good: a kept seed repeats a run on any later build.
    EXPECT_EQ(Draw(rules[0], 1, 4), (std::vector<std::uint32_t>{3777, 2125, 2819, 1239}));
}

TEST(RunWaits, NonAgingWaitsStayInRangeWithTheirMeanNearTheAskedOne) {
    const WaitRule rule = NonAging(2000, 10000, 4000);
    const std::vector<std::uint32_t> waits = Draw(rule, 99, 4000);
    double sum = 0;
    for (std::uint32_t w : waits) {
        ASSERT_GE(w, 2000u);
        ASSERT_LE(w, 10000u);
        sum += w;
    }
    // Redrawing the few over 10 s (e^-4 of them) pulls the mean a little under 4 s.
    EXPECT_NEAR(sum / double(waits.size()), 3850, 120);
    // Short waits are the most common: the first 2 s above the minimum hold over half of them.
    EXPECT_GT(std::count_if(waits.begin(), waits.end(), [](auto w) { return w < 4000; }), 2000);
}

TEST(RunWaits, AListIsTakenInOrderOrShuffledForEachPass) {
    const std::vector<std::uint32_t> list{1000, 2000, 3000, 4000};
    EXPECT_EQ(Draw(List(list, false), 3, 6),
              (std::vector<std::uint32_t>{1000, 2000, 3000, 4000, 1000, 2000}));
    const std::vector<std::uint32_t> shuffled = Draw(List(list, true), 3, 40);
    for (std::size_t pass = 0; pass < 10; ++pass) {
        std::vector<std::uint32_t> one(shuffled.begin() + std::ptrdiff_t(pass * 4),
                                       shuffled.begin() + std::ptrdiff_t(pass * 4 + 4));
        std::sort(one.begin(), one.end());
        EXPECT_EQ(one, list) << "pass " << pass << " holds each wait once";
    }
    EXPECT_NE(std::vector<std::uint32_t>(shuffled.begin(), shuffled.begin() + 4),
              std::vector<std::uint32_t>(shuffled.begin() + 4, shuffled.begin() + 8));
}

TEST(RunWaits, ARuleNoWaitCanSatisfyIsRefused) {
    const WaitRule rules[] = {
        Uniform(5000, 4000),
        NonAging(2000, 10000, 2000),
        NonAging(2000, 10000, 12000),
        List({}, false),
    };
    for (const WaitRule& rule : rules)
        EXPECT_THROW(RunWaits(rule, 1), std::invalid_argument);
    EXPECT_EQ(Draw(Uniform(3000, 3000), 5, 3), (std::vector<std::uint32_t>{3000, 3000, 3000}));
}
