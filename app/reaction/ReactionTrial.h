#pragma once

#include "AccuracyText.h"
#include "FrameOnset.h"
#include "Platform.h"
#include "ProcessorClock.h"
#include "Session.h"

#include <cstdint>
#include <memory>
#include <optional>

// What answered the stimulus, as the row keeps it.
using ResponseDevice = store::Device;

// One response as the page hands it over: the stop count first, then what the window system
// knows of the press.
struct TrialResponse {
    ResponseDevice device = ResponseDevice::Mouse;
    // The counter, read as the first step of handling the press.
    std::int64_t stopCount = 0;
    // The press's stamp on the window system's event clock, where it has one.
    std::optional<std::uint64_t> eventStamp;
    // When the press reached the program, on the counter, where that was seen.
    std::optional<std::int64_t> arrivedCount;
};

// The counter readings along one trial.
struct TrialCounts {
    // The stimulus armed: what a time counts from without a reported frame.
    std::int64_t armed = 0;
    // The tick handed the green frame to the window system.
    std::int64_t frameHanded = 0;
    // The blank the screen reported for that frame.
    std::optional<std::int64_t> onset;
    std::int64_t stopped = 0;
};

// How a trial ended, as a value: a measured time, or a press before the stimulus.
struct TrialResult {
    enum class Kind { Measured, FalseStart };
    Kind kind = Kind::Measured;
    ResponseDevice device = ResponseDevice::Mouse;
    // Measured: from the onset to the press. A false start: from the start of the wait (the
    // yellow) by the press's own stamp; nothing where the platform stamps by no known clock.
    std::optional<double> ms;
    store::Onset onset = store::Onset::None;
    double uncertaintyMs = NAN;
    AccuracyFacts accuracy;
    TrialCounts counts;
};

// How long the wait lasts from the yellow to the arming of the stimulus; replaceable, so that
// runs of trials draw their waits their own way.
class Foreperiod {
public:
    virtual ~Foreperiod() = default;
    // Asked once at the start of each trial.
    virtual std::uint32_t NextWaitMs() = 0;
};

// The single trial's wait: a second in which the processor clock is measured, then 0 to
// 3999 ms drawn by a generator reseeded from the counter.
class SingleTrialForeperiod final : public Foreperiod {
public:
    explicit SingleTrialForeperiod(platform::PerformanceCounter& counter) : counter_(counter) {}
    std::uint32_t NextWaitMs() override;
    // The generator's seed after the last draw.
    std::uint32_t Seed() const { return random_.Seed(); }

private:
    platform::PerformanceCounter& counter_;
    platform::RandomGenerator random_;
};

// What a trial asks of the page that shows it, as it goes.
class TrialScreen {
public:
    virtual ~TrialScreen() = default;
    // The waiting look, on the screen before this returns.
    virtual void ShowWaiting() = 0;
    // Calls WaitElapsed once `ms` have passed, by the window's timers: the window answers
    // meanwhile.
    virtual void StartWait(std::uint32_t ms) = 0;
    virtual void StopWait() = 0;
    // The stimulus timer: its ticks call Tick.
    virtual void SetArmed(bool armed) = 0;
    // The stimulus drawn ahead, at the end of the wait.
    virtual void PrepareStimulus() = 0;
    // Hands the prepared stimulus to the presenter; returns the frame's serial.
    virtual std::uint32_t PresentStimulus() = 0;
    // Paints the stimulus and hands it to the window system now.
    virtual void PaintStimulus() = 0;
};

// One reaction trial: idle, waiting (the yellow, then armed), the stimulus, the result. The page
// hands over its starts, ticks, presses and resets; the trial keeps the counts and computes the
// time, and says how the trial ended as a TrialResult.
class TReactionTrial {
public:
    enum class State { Idle, Waiting, Stimulus, Result };

    TReactionTrial(platform::Services services, ProcessorClock& processorClock,
                   TrialScreen& screen);
    ~TReactionTrial();
    TReactionTrial(const TReactionTrial&) = delete;
    TReactionTrial& operator=(const TReactionTrial&) = delete;

    State CurrentState() const { return state_; }
    // The wait is over and the stimulus timer runs.
    bool Armed() const { return state_ == State::Waiting && stage_ == Stage::Armed; }
    const TrialCounts& Counts() const { return counts_; }

    void SetForeperiod(std::unique_ptr<Foreperiod> foreperiod);
    // The stimulus goes to the screen through `presenter` (not owned) from the next trial on.
    void UsePresenter(platform::FramePresenter* presenter);
    // Every completion the presenter reports; true for the one that showed the stimulus.
    bool FrameCompleted(const platform::FrameCompletion& completion);

    // From Idle only: the yellow and the wait.
    void Start();
    // The screen's wait has run out.
    void WaitElapsed();
    // A tick of the stimulus timer.
    void Tick();
    // A press: while the stimulus is shown a measured result, during the wait a false start;
    // otherwise, or for a press stamped before the trial's wait began, nothing.
    std::optional<TrialResult> Press(const TrialResponse& response);
    // Back to Idle from any state.
    void Reset();

    // The wait's first part, in which the processor clock is measured.
    static constexpr std::uint32_t ClockMeasurementMs = 1000;

private:
    enum class Stage { MeasuringClock, Drawn, Armed };

    void Arm();
    void KeepPriorityRaised(bool raised);
    AccuracyFacts Accuracy(bool synchronized, const TrialResponse& response) const;

    platform::Services services_;
    ProcessorClock& processorClock_;
    TrialScreen& screen_;
    std::unique_ptr<Foreperiod> foreperiod_;
    platform::FramePresenter* presenter_ = nullptr;
    FrameOnset frameOnset_;

    State state_ = State::Idle;
    Stage stage_ = Stage::MeasuringClock;
    std::uint32_t waitMs_ = 0;
    ProcessorClock::Span clockSpan_;
    // When the waiting look was painted, on the clock of the input events' stamps.
    std::optional<std::uint64_t> waitingPaintedAt_;
    TrialCounts counts_;
    bool priorityRaised_ = false;
    platform::SchedulingState savedPriority_;
};
