/*
 * Turns a WaitRule into a repeatable series of waits in milliseconds. The constructor rejects
 * rules that allow no wait, and Next picks a wait by kind. Both helpers draw from Draw's 64-bit
 * stream: Below gives unbiased integers and Unit gives fractions. The list kind walks a copy of
 * the list, held in pass_, with next_.
 */
#include "RunWaits.h"

#include <cmath>
#include <stdexcept>
#include <utility>

RunWaits::RunWaits(WaitRule rule, std::uint64_t seed) : rule_(std::move(rule)), state_(seed) {
    switch (rule_.kind) {
    case WaitRule::Kind::Uniform:
        if (rule_.minMs > rule_.maxMs)
            throw std::invalid_argument("the shortest wait is longer than the longest");
        break;
    case WaitRule::Kind::NonAging:
        if (rule_.minMs > rule_.maxMs || rule_.meanMs <= rule_.minMs || rule_.meanMs > rule_.maxMs)
            throw std::invalid_argument("the mean wait must lie above the shortest and not over "
                                        "the longest");
        break;
    case WaitRule::Kind::List:
        if (rule_.list.empty())
            throw std::invalid_argument("a list of waits needs a wait");
        break;
    }
}

std::uint32_t RunWaits::Next() {
    switch (rule_.kind) {
    case WaitRule::Kind::Uniform:
        // For example, minMs 100 and maxMs 200 give Below(101), which returns 0 to 100, so the
        // wait is 100 to 200 inclusive.
        return rule_.minMs + Below(rule_.maxMs - rule_.minMs + 1);
    case WaitRule::Kind::NonAging: {
        const double excess = double(rule_.meanMs - rule_.minMs);
        // Redrawn above the longest wait; with the mean inside the range most draws stand.
        for (;;) {
            // Since -log1p(-u) is exponential with mean 1, it is scaled by the excess. For mean
            // 500 and minimum 300, u = 0.5 gives 300 + 200·ln 2 ≈ 439.
            const double ms = double(rule_.minMs) - excess * std::log1p(-Unit());
            if (ms <= double(rule_.maxMs))
                return std::uint32_t(std::lround(ms));
        }
    }
    case WaitRule::Kind::List:
        // This also holds on the first call, since pass_ starts empty.
        if (next_ == pass_.size()) {
            pass_ = rule_.list;
            next_ = 0;
            // Fisher-Yates, anew for each pass.
            if (rule_.shuffled)
                for (std::size_t i = pass_.size(); i > 1; --i)
                    std::swap(pass_[i - 1], pass_[Below(std::uint32_t(i))]);
        }
        return pass_[next_++];
    }
    return rule_.minMs;
}

std::uint64_t RunWaits::Draw() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

double RunWaits::Unit() {
    // Unit stays below 1, so log1p(-Unit()) stays finite.
    return double(Draw() >> 11) * 0x1.0p-53;
}

std::uint32_t RunWaits::Below(std::uint32_t bound) {
    // The whole range of 32 bits wraps the bound to 0.
    if (bound == 0)
        return std::uint32_t(Draw());
    // Rejecting the top of the range that does not divide evenly leaves every value as likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t x = Draw();
    while (x >= limit)
        x = Draw();
    return std::uint32_t(x % bound);
}
