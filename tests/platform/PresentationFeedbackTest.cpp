#include "PresentationFeedback.h"

#include <gtest/gtest.h>

namespace {

using platform::ClockReading;
using platform::CompletionOf;
using platform::PresentationFeedback;

constexpr std::uint32_t Vsync = 0x1;
constexpr std::uint32_t HardwareClock = 0x2;

TEST(PresentationFeedback, TheStampMovesOntoTheMonotonicClockByTheOffsetReadWithIt) {
    struct Case {
        const char* what;
        std::int64_t stampNs;
        ClockReading now;
        std::uint64_t ustMicros;
    };
    const Case cases[] = {
        // A compositor on CLOCK_MONOTONIC_RAW, a quarter second behind.
        {"behind", 5'000'000'000, {5'010'000'000, 5'263'000'000, 0}, 5'253'000},
        {"same clock", 7'000'400'000, {7'001'000'000, 7'001'000'000, 0}, 7'000'400},
        {"ahead", 9'000'000'000, {9'500'000'000, 9'000'000'000, 0}, 8'500'000},
        // A stamp in the future of the reading: the frame came before the feedback was read,
        // but the arithmetic must not care which way round.
        {"stamp after reading", 2'000'000'000, {1'990'000'000, 2'240'000'000, 0}, 2'250'000},
    };
    for (const Case& c : cases) {
        PresentationFeedback f;
        f.stampNs = c.stampNs;
        f.flags = Vsync;
        EXPECT_EQ(CompletionOf(4, f, c.now).ustMicros, c.ustMicros) << c.what;
    }
}

TEST(PresentationFeedback, WithoutTheVsyncFlagTheBlankIsTheCompositorsGuess) {
    const struct {
        std::uint32_t flags;
        bool simulated;
    } cases[] = {{0, true}, {HardwareClock, true}, {Vsync, false}, {Vsync | HardwareClock, false}};
    for (const auto& c : cases) {
        PresentationFeedback f;
        f.stampNs = 1'000'000;
        f.flags = c.flags;
        f.refreshNs = 16'666'666;
        f.sequence = 42;
        const platform::FrameCompletion done = CompletionOf(9, f, {5'000'000, 6'000'000, 0});
        EXPECT_EQ(done.blankSimulated, c.simulated) << c.flags;
        EXPECT_EQ(done.kind, platform::FrameCompletion::Kind::Frame);
        EXPECT_EQ(done.serial, 9u);
        EXPECT_FALSE(done.skipped);
        EXPECT_EQ(done.refreshNs, 16'666'666u);
        EXPECT_EQ(done.msc, 42u);
        // Moved onto CLOCK_MONOTONIC with the stamp, the feedback's arrival bounds the frame.
        EXPECT_EQ(done.arrivedNs, 6'000'000);
    }
}

TEST(PresentationFeedback, ADiscardedFrameIsSkippedAndCarriesNoTime) {
    PresentationFeedback f;
    f.discarded = true;
    const platform::FrameCompletion done = CompletionOf(3, f, {1, 2, 0});
    EXPECT_TRUE(done.skipped);
    EXPECT_EQ(done.serial, 3u);
    EXPECT_EQ(done.ustMicros, 0u);
}

} // namespace
