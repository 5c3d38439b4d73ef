// The trial on its own, over the fakes and a screen that records what it is asked.
#include "ReactionTrial.h"
#include "FakeCycleCounter.h"

#include <gtest/gtest.h>

namespace {

// Records each call the trial makes on its screen: the ordered names in said, the pending wait in
// wait, and the armed flag. Nothing here runs a timer, so a test must finish each wait itself.
class RecordingScreen final : public TrialScreen {
public:
    void ShowWaiting() override { said.push_back("waiting"); }
    void StartWait(std::uint32_t ms) override { wait = ms; }
    void StopWait() override { wait.reset(); }
    void SetArmed(bool on) override { armed = on; }
    void PrepareStimulus() override { said.push_back("prepare"); }
    // Returns 7 as the serial of the presented frame. The compositor test sends a completion with
    // that same serial so the trial takes it as this stimulus's frame.
    std::uint32_t PresentStimulus() override {
        said.push_back("present");
        return 7;
    }
    void PaintStimulus() override { said.push_back("paint"); }

    std::vector<std::string> said;
    // StartWait sets this and StopWait clears it, so empty means no wait is pending. FinishWait
    // loops on it until the trial starts no further wait.
    std::optional<std::uint32_t> wait;
    bool armed = false;
};

// Gives the same wait every time, so a case can choose exactly how long the trial waits before
// arming.
class FixedForeperiod final : public Foreperiod {
public:
    explicit FixedForeperiod(std::uint32_t ms) : ms_(ms) {}
    std::uint32_t NextWaitMs() override { return ms_; }

private:
    std::uint32_t ms_;
};

struct ReactionTrialTest : ::testing::Test {
    platform::FakePlatform fakes;
    FakeCycleCounter cycles{fakes.clock};
    ProcessorClock processorClock{fakes.clock, fakes.clock, fakes.priority, fakes.registry, cycles};
    RecordingScreen screen;
    // Declared last so that it is built after fakes, processorClock and screen. Members initialize
    // in declaration order, so every reference the trial is given is to an object that already
    // exists.
    TReactionTrial trial{fakes.AsServices(), processorClock, screen};

    // The screen's waits run out on the fake clock.
    void FinishWait() {
        // This is a loop because WaitElapsed may start another wait, as a 2500 ms foreperiod does.
        // The wait is cleared before the call so that a newly started one is seen and a finished
        // one ends the loop.
        while (screen.wait) {
            const std::uint32_t ms = *screen.wait;
            screen.wait.reset();
            fakes.clock.AdvanceMs(ms);
            trial.WaitElapsed();
        }
    }

    // The stop count is the clock's counter at the moment of the press. The stamp is the event
    // clock's reading, and nullopt stands for a press that carries none.
    std::optional<TrialResult> PressAt(std::optional<std::uint64_t> stamp,
                                       ResponseDevice device = ResponseDevice::Mouse) {
        TrialResponse response;
        response.device = device;
        response.stopCount = fakes.clock.Counter();
        response.eventStamp = stamp;
        return trial.Press(response);
    }
};

} // namespace

// Runs one full trial: Waiting and unarmed after Start, armed once the wait runs out, showing the
// stimulus after a Tick, and measured on a key press 312.25 ms later.
TEST_F(ReactionTrialTest, AMeasuredTrialReportsItsTimeCountsAndDevice) {
    trial.Start();
    EXPECT_EQ(trial.CurrentState(), TReactionTrial::State::Waiting);
    EXPECT_FALSE(screen.armed);
    FinishWait();
    EXPECT_TRUE(screen.armed);
    const std::int64_t armed = trial.Counts().armed;
    trial.Tick();
    EXPECT_EQ(trial.CurrentState(), TReactionTrial::State::Stimulus);
    fakes.clock.AdvanceMs(312.25);
    const auto result = PressAt(std::nullopt, ResponseDevice::Key);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, TrialResult::Kind::Measured);
    EXPECT_EQ(result->device, ResponseDevice::Key);
    EXPECT_DOUBLE_EQ(*result->ms, 312.25);
    EXPECT_EQ(result->onset, store::Onset::Drawing);
    EXPECT_EQ(result->counts.armed, armed);
    // The fake counter gives one count per nanosecond, so 312.25 ms ends 312,250,000 counts after
    // the arming count.
    EXPECT_EQ(result->counts.stopped, armed + 312'250'000);
    EXPECT_FALSE(std::isnan(result->uncertaintyMs));
    EXPECT_EQ(trial.CurrentState(), TReactionTrial::State::Result);
    EXPECT_FALSE(screen.armed);
    // No "present" appears: without a presenter the trial asks for no presentation here, and the
    // onset is taken at drawing.
    EXPECT_EQ(screen.said, (std::vector<std::string>{"waiting", "prepare", "paint"}));
    EXPECT_FALSE(PressAt(std::nullopt)) << "a second press finds the result";
}

// E, a click, E, a click while the window was busy: each press belongs to the trial whose wait it
// fell in; one stamped before the yellow belongs to none and is dropped, never a wrapped time.
TEST_F(ReactionTrialTest, FalseStartsCountFromTheirOwnYellowAndEarlierPressesAreDropped) {
    // Each case sets the event clock's reading when the yellow is shown and the stamp on the
    // press. Both read as 32-bit milliseconds: from 0xFFFFFFF0 to 0x20 is 16 ms up to the wrap
    // plus 32 ms past it, 48 ms. From 0x10 back to 0xFFFFFF00 is a press from before the yellow,
    // and it is dropped.
    const struct {
        const char* name;
        std::optional<std::uint64_t> yellowAt;
        std::optional<std::uint64_t> pressAt;
        bool falseStart;
        std::optional<double> ms;
    } cases[] = {
        {"after the yellow", 5000, 5137, true, 137.0},
        {"across the 32-bit wrap", 0xFFFF'FFF0u, 0x20, true, 48.0},
        {"stamped before the yellow", 5000, 3305, false, std::nullopt},
        {"before it, across the wrap", 0x10, 0xFFFF'FF00u, false, std::nullopt},
        {"no event clock", std::nullopt, 777, true, std::nullopt},
        {"no stamp", 5000, std::nullopt, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trial.Reset();
        // Set before Start so that the yellow is stamped with this reading.
        fakes.eventClock.now = c.yellowAt;
        trial.Start();
        // A press right after Start falls in the wait, so it is a false start or is dropped.
        const auto result = PressAt(c.pressAt);
        if (!c.falseStart) {
            EXPECT_FALSE(result);
            EXPECT_EQ(trial.CurrentState(), TReactionTrial::State::Waiting) << "the trial goes on";
            continue;
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(result->kind, TrialResult::Kind::FalseStart);
        // Compared as an optional: when either stamp is missing, the false start carries no time
        // at all.
        EXPECT_EQ(result->ms, c.ms);
        EXPECT_EQ(trial.CurrentState(), TReactionTrial::State::Idle);
        EXPECT_FALSE(screen.wait) << "the wait is over at once";
    }
}

// In these cases a foreperiod of 1000 ms or more runs as a 1000 ms wait and then the rest, and the
// priority is raised twice. A shorter one, including zero with no wait at all, is raised once.
TEST_F(ReactionTrialTest, AReplacedForeperiodSetsTheWaitAndShortOnesSkipTheClockMeasurement) {
    const struct {
        std::uint32_t ms;
        std::vector<std::uint32_t> waits;
        int raised;
    } cases[] = {{500, {500}, 1}, {0, {}, 1}, {2500, {1000, 1500}, 2}, {1000, {1000}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        trial.Reset();
        // Cleared for each case, so raised counts only this case's raises.
        fakes.priority.raised = 0;
        trial.SetForeperiod(std::make_unique<FixedForeperiod>(c.ms));
        trial.Start();
        std::vector<std::uint32_t> waits;
        while (screen.wait) {
            waits.push_back(*screen.wait);
            screen.wait.reset();
            fakes.clock.AdvanceMs(waits.back());
            trial.WaitElapsed();
        }
        EXPECT_EQ(waits, c.waits);
        // Armed even for the 0 ms foreperiod, where no wait was ever started.
        EXPECT_TRUE(trial.Armed());
        EXPECT_EQ(fakes.priority.raised, c.raised);
    }
}

TEST_F(ReactionTrialTest, ResetFromEveryStateRestoresThePriorityAndStopsTheTimers) {
    const platform::SchedulingState normal = fakes.priority.state;
    // reached 0 to 3 leaves the trial waiting, armed, showing the stimulus, and showing the result
    // before Reset.
    for (int reached = 0; reached < 4; ++reached) {
        SCOPED_TRACE(reached);
        trial.Start();
        if (reached >= 1)
            FinishWait();
        if (reached >= 2)
            trial.Tick();
        // The result is ignored; the press only brings the trial to its Result state.
        if (reached >= 3)
            PressAt(std::nullopt);
        trial.Reset();
        EXPECT_EQ(trial.CurrentState(), TReactionTrial::State::Idle);
        EXPECT_EQ(fakes.priority.state, normal);
        EXPECT_FALSE(fakes.wake.held);
        EXPECT_FALSE(screen.wait);
        EXPECT_FALSE(screen.armed);
        // A timer that fires after Reset must find the trial Idle and leave it so.
        trial.WaitElapsed();
        trial.Tick();
        EXPECT_EQ(trial.CurrentState(), TReactionTrial::State::Idle) << "late timers do nothing";
    }
}

// A key is timed as a press is: from its arrival to the stop count is the program's lag, and
// the wait for the device's next poll is its own rate's, 125 Hz where none was read.
TEST_F(ReactionTrialTest, AResponseCountsThePollingOfTheDeviceThatGaveIt) {
    // pollMs is the device's poll interval, 1000 divided by its rate. When the device's rate was
    // not read it is 8, the 125 Hz default, even if the other device's rate is known.
    const struct {
        const char* name;
        ResponseDevice device;
        std::optional<double> mouseHz, keyboardHz;
        std::optional<double> pollingHz;
        double pollMs;
    } cases[] = {
        {"a key of a keyboard read", ResponseDevice::Key, 1000, 250, 250, 4},
        {"a key of a keyboard not read", ResponseDevice::Key, 1000, std::nullopt, std::nullopt, 8},
        {"a press of a mouse read", ResponseDevice::Mouse, 500, std::nullopt, 500, 2},
        {"a press of a mouse not read", ResponseDevice::Mouse, std::nullopt, 1000, std::nullopt, 8},
    };
    fakes.timingFacts.refreshHz = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.timingFacts.mousePollingHz = c.mouseHz;
        fakes.timingFacts.keyboardPollingHz = c.keyboardHz;
        trial.Reset();
        trial.Start();
        FinishWait();
        trial.Tick();
        fakes.clock.AdvanceMs(250);
        TrialResponse response;
        response.device = c.device;
        // Arrival is 500,000 counts (0.5 ms) before the stop, and that gap becomes programLagMs.
        response.arrivedCount = fakes.clock.Now() - 500'000;
        response.stopCount = fakes.clock.Counter();
        const auto result = trial.Press(response);
        ASSERT_TRUE(result);
        // The time runs from the stimulus to the stop count, so the arrival gap does not shorten
        // it.
        EXPECT_DOUBLE_EQ(*result->ms, 250);
        EXPECT_EQ(result->device, c.device);
        EXPECT_EQ(result->accuracy.device, c.device);
        EXPECT_EQ(result->accuracy.pollingHz, c.pollingHz);
        EXPECT_DOUBLE_EQ(result->accuracy.programLagMs, 0.5);
        // Half the sum of one 60 Hz frame, the poll interval and the lag. For a 250 Hz keyboard
        // that is (16.667 + 4 + 0.5) / 2 ≈ 10.583 ms.
        EXPECT_NEAR(result->uncertaintyMs, (1000.0 / 60 + c.pollMs + 0.5) / 2, 1e-9);
    }
}

// A compositor adds a frame of its own to the green, unless the frame was flipped onto the
// screen past it, as a full-screen window that bypasses it is.
TEST_F(ReactionTrialTest, TheCompositorsFrameIsCountedUnlessTheGreenWasFlipped) {
    platform::FakeFramePresenter presenter;
    presenter.clockNs = 1'000'000'000;
    trial.UsePresenter(&presenter);
    fakes.timingFacts.refreshHz = 60;
    fakes.timingFacts.composited = true;
    fakes.timingFacts.mousePollingHz = 1000;
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        trial.Reset();
        trial.Start();
        FinishWait();
        trial.Tick();
        platform::FrameCompletion completion;
        completion.serial = 7; // the recording screen's
        completion.ustMicros = 1'005'000;
        completion.msc = 100;
        completion.flipped = flipped;
        // The completion's serial matches the one the screen returned, so the trial accepts it as
        // the stimulus frame.
        ASSERT_TRUE(trial.FrameCompleted(completion));
        const auto result = PressAt(std::nullopt);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->onset, store::Onset::Frame);
        EXPECT_EQ(result->accuracy.composited, !flipped);
        // A composited frame adds 16.667 ms to the 1 ms poll of a 1000 Hz mouse, giving about
        // 8.833 ms. A flipped frame leaves only (0 + 1) / 2 = 0.5 ms. No arrival count is set, so
        // no lag is added.
        EXPECT_NEAR(result->uncertaintyMs, ((flipped ? 0 : 1000.0 / 60) + 1) / 2, 1e-9);
    }
}

// The processors are kept awake only while a sleeping one would delay what is measured: from the
// arming, through the frame, to the press; the wait before it sleeps as usual.
TEST_F(ReactionTrialTest, TheProcessorsStayAwakeFromTheArmingToTheResponse) {
    trial.Start();
    EXPECT_FALSE(fakes.wake.held) << "the wait";
    FinishWait();
    EXPECT_TRUE(fakes.wake.held) << "armed";
    trial.Tick();
    EXPECT_TRUE(fakes.wake.held) << "the stimulus";
    fakes.clock.AdvanceMs(250);
    ASSERT_TRUE(PressAt(std::nullopt));
    EXPECT_FALSE(fakes.wake.held) << "the result";

    // A user who may not ask for it gets the trial all the same.
    trial.Reset();
    // The wake request is refused this time; the trial must still measure the same 250 ms.
    fakes.wake.granted = false;
    trial.Start();
    FinishWait();
    trial.Tick();
    fakes.clock.AdvanceMs(250);
    const auto result = PressAt(std::nullopt);
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(*result->ms, 250.0);
}
