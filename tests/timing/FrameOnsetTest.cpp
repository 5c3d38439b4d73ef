#include "FrameOnset.h"
#include "FakePlatform.h"

#include <gtest/gtest.h>

using platform::FakeFramePresenter;
using platform::FrameCompletion;
using Kind = platform::FrameCompletion::Kind;

namespace {

// The presenter's clock and a 10 MHz counter with epochs of their own; the completions come
// from a fake presenter, as the window system would send them.
struct FrameOnsetTest : ::testing::Test {
    static constexpr std::int64_t Frequency = 10'000'000;
    static constexpr std::int64_t CounterAtPresent = 5'000'000;
    static constexpr std::uint64_t PresentUs = 7'000'000'000; // the presenter's clock, µs
    FakeFramePresenter presenter;
    FrameOnset onset;
    std::vector<bool> stimulus; // what Completed said of each completion

    FrameOnsetTest() {
        presenter.OnComplete = [this](const FrameCompletion& c) {
            stimulus.push_back(onset.Completed(c));
        };
    }

    std::uint32_t PresentStimulus() {
        presenter.clockNs = std::int64_t(PresentUs) * 1000;
        const std::uint32_t serial = presenter.Present();
        onset.Presented(serial, CounterAtPresent, presenter.clockNs, Frequency);
        return serial;
    }
};

TEST_F(FrameOnsetTest, TheStimulusFramesBlankOnTheCounter) {
    const std::uint32_t serial = PresentStimulus();
    EXPECT_TRUE(onset.Pending());
    presenter.Complete(Kind::Frame, serial, PresentUs + 12'345, 421);
    // 12.345 ms after the tie of the clocks, at 10 counts per µs.
    EXPECT_EQ(onset.OnsetCount(), CounterAtPresent + 123'450);
    EXPECT_FALSE(onset.Pending());
    EXPECT_EQ(stimulus, std::vector<bool>{true});
}

TEST_F(FrameOnsetTest, OnlyTheStimulusFramesOwnCompletionCounts) {
    // A blank asked for before the stimulus, and a frame of an earlier trial, both reported
    // after the stimulus was asked for: neither showed the green.
    const std::uint32_t blank = presenter.NotifyNextBlank();
    const std::uint32_t earlier = presenter.Present();
    const std::uint32_t serial = PresentStimulus();
    presenter.Complete(Kind::Blank, blank, PresentUs + 1'000, 100);
    presenter.Complete(Kind::Frame, earlier, PresentUs + 1'000, 100);
    EXPECT_EQ(onset.OnsetCount(), std::nullopt);
    // Its blank was missed: the frame made the one after, and counts from there.
    presenter.Complete(Kind::Frame, serial, PresentUs + 34'333, 102);
    EXPECT_EQ(onset.OnsetCount(), CounterAtPresent + 343'330);
    // A second report of it changes nothing.
    presenter.Complete(Kind::Frame, serial, PresentUs + 51'000, 103);
    EXPECT_EQ(onset.OnsetCount(), CounterAtPresent + 343'330);
    EXPECT_EQ(stimulus, (std::vector<bool>{false, false, true, false}));
}

TEST_F(FrameOnsetTest, AFrameReplacedBeforeItShowedIsNoOnset) {
    const std::uint32_t serial = PresentStimulus();
    onset.Completed(FrameCompletion{Kind::Frame, serial, PresentUs + 16'000, 5, true});
    EXPECT_EQ(onset.OnsetCount(), std::nullopt);
    EXPECT_TRUE(onset.Pending());
}

TEST_F(FrameOnsetTest, ForgettingEndsTheTrial) {
    const std::uint32_t serial = PresentStimulus();
    onset.Forget();
    presenter.Complete(Kind::Frame, serial, PresentUs + 16'000, 5);
    EXPECT_EQ(onset.OnsetCount(), std::nullopt);
    EXPECT_FALSE(onset.Pending());
}

// What the time counts from, given the completion's time, its arrival at the program and the
// blanks seen before the request. Times in µs after the request (PresentUs).
TEST_F(FrameOnsetTest, TheOnsetCountsFromWhatIsKnownOfTheFrame) {
    using Doubt = FrameOnset::Doubt;
    struct Case {
        const char* what;
        bool simulated;
        std::int64_t ustUs, arrivedUs; // arrivedUs 0: not known
        std::uint64_t msc;             // the last blank before the request was 100, 4 ms before
        std::int64_t onsetUs;
        double spreadMs;
        Doubt doubt;
        // The server's stamp of the copy into the window, as a span; 0: none.
        std::int64_t drawnFromUs = 0, drawnUntilUs = 0;
    };
    const Case cases[] = {
        {"a screen's blank between the request and the report", false, 12'667, 12'900, 101, 12'667,
         0, Doubt::None},
        {"the report's arrival not known", false, 12'667, 0, 101, 12'667, 0, Doubt::None},
        {"a blank kept by the server's timer", true, 12'667, 12'967, 101, 12'817, 0.3,
         Doubt::SimulatedBlank},
        {"the server held the report back", true, 12'667, 60'667, 101, 36'667, 48,
         Doubt::SimulatedBlank},
        {"a time before the request", false, -3'000, 13'000, 101, 6'500, 13, Doubt::Disagrees},
        {"a time after the report arrived", false, 15'000, 13'000, 101, 6'500, 13,
         Doubt::Disagrees},
        {"a blank later than the one asked for", false, 29'333, 29'533, 102, 29'433, 0.2,
         Doubt::LateFrame},
        {"the server's stamp of the copy narrows a timer's blank", true, 12'667, 60'667, 101,
         59'500, 1, Doubt::SimulatedBlank, 59'000, 60'000},
        {"a stamp reaching past the report's arrival", true, 12'667, 61'000, 101, 60'750, 0.5,
         Doubt::SimulatedBlank, 60'500, 61'500},
        {"a stamp's millisecond begun before the blank", true, 12'667, 60'667, 101, 12'834, 0.334,
         Doubt::SimulatedBlank, 12'001, 13'001},
        {"a stamp older than the blank tells nothing", true, 12'667, 60'667, 101, 36'667, 48,
         Doubt::SimulatedBlank, 11'000, 12'000},
        {"a stamp after the report's arrival tells nothing", true, 12'667, 60'667, 101, 36'667, 48,
         Doubt::SimulatedBlank, 61'000, 62'000},
        {"a screen's own blank needs no stamp", false, 12'667, 12'900, 101, 12'667, 0, Doubt::None,
         12'000, 13'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        onset = FrameOnset();
        presenter.blanksSimulated = c.simulated;
        presenter.Complete(Kind::Blank, presenter.NotifyNextBlank(), PresentUs - 20'667, 99);
        presenter.Complete(Kind::Blank, presenter.NotifyNextBlank(), PresentUs - 4'000, 100);
        const std::uint32_t serial = PresentStimulus();
        const std::int64_t arrivedNs =
            c.arrivedUs == 0 ? 0 : (std::int64_t(PresentUs) + c.arrivedUs) * 1000;
        const auto ns = [](std::int64_t us) {
            return us == 0 ? 0 : (std::int64_t(PresentUs) + us) * 1000;
        };
        presenter.Complete(Kind::Frame, serial, std::uint64_t(std::int64_t(PresentUs) + c.ustUs),
                           c.msc, arrivedNs, ns(c.drawnFromUs), ns(c.drawnUntilUs));
        EXPECT_EQ(onset.OnsetCount(), CounterAtPresent + c.onsetUs * 10);
        EXPECT_NEAR(onset.OnsetSpreadMs(), c.spreadMs, 1e-9);
        EXPECT_EQ(onset.OnsetDoubt(), c.doubt);
    }
}

TEST_F(FrameOnsetTest, ARequestCloseBeforeABlankMayTakeTheOneAfter) {
    presenter.Complete(Kind::Blank, presenter.NotifyNextBlank(), PresentUs - 31'667, 98);
    // The request came 15 ms after blank 99, 1.7 ms before blank 100.
    presenter.Complete(Kind::Blank, presenter.NotifyNextBlank(), PresentUs - 15'000, 99);
    const std::uint32_t serial = PresentStimulus();
    presenter.Complete(Kind::Frame, serial, PresentUs + 16'667, 101,
                       (std::int64_t(PresentUs) + 16'900) * 1000);
    EXPECT_EQ(onset.OnsetDoubt(), FrameOnset::Doubt::None);
    EXPECT_EQ(onset.OnsetCount(), CounterAtPresent + 166'670);
}

TEST_F(FrameOnsetTest, TheFramePeriodComesFromBlanksApart) {
    EXPECT_EQ(onset.FramePeriodMs(), std::nullopt);
    presenter.Complete(Kind::Blank, 1, 1'000'000, 60);
    EXPECT_EQ(onset.FramePeriodMs(), std::nullopt);
    presenter.Complete(Kind::Blank, 2, 3'000'000, 180);
    EXPECT_NEAR(*onset.FramePeriodMs(), 1000.0 / 60, 1e-9);
    presenter.Complete(Kind::Frame, 3, 3'500'000, 252);
    EXPECT_NEAR(*onset.FramePeriodMs(), 2500.0 / 192, 1e-9);
    // A count going back (another screen) starts the measure over.
    presenter.Complete(Kind::Blank, 4, 4'000'000, 10);
    EXPECT_EQ(onset.FramePeriodMs(), std::nullopt);
}

} // namespace
