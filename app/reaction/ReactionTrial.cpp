#include "ReactionTrial.h"

#include "LatencyStamps.h"

std::uint32_t SingleTrialForeperiod::NextWaitMs() {
    random_.Reseed(std::uint32_t(counter_.Counter()));
    return TReactionTrial::ClockMeasurementMs + random_.Next(4000);
}

TReactionTrial::TReactionTrial(platform::Services services, ProcessorClock& processorClock,
                               TrialScreen& screen)
    : services_(services), processorClock_(processorClock), screen_(screen),
      foreperiod_(std::make_unique<SingleTrialForeperiod>(services.counter)) {}

TReactionTrial::~TReactionTrial() {
    KeepPriorityRaised(false);
    services_.wake.Release();
}

void TReactionTrial::SetForeperiod(std::unique_ptr<Foreperiod> foreperiod) {
    foreperiod_ = std::move(foreperiod);
}

void TReactionTrial::UsePresenter(platform::FramePresenter* presenter) {
    presenter_ = presenter;
}

bool TReactionTrial::FrameCompleted(const platform::FrameCompletion& completion) {
    if (!frameOnset_.Completed(completion))
        return false;
    counts_.onset = frameOnset_.OnsetCount();
    LatencyStamps::Set(LatencyStamps::FrameReported, services_.counter.Counter());
    LatencyStamps::Set(LatencyStamps::Onset, *counts_.onset);
    // The stimulus is on the screen: from now on only the press is waited for.
    KeepPriorityRaised(true);
    return true;
}

void TReactionTrial::Start() {
    if (state_ != State::Idle)
        return;
    state_ = State::Waiting;
    screen_.ShowWaiting();
    waitingPaintedAt_ = services_.eventClock.Now();
    waitMs_ = foreperiod_->NextWaitMs();
    if (waitMs_ < ClockMeasurementMs) {
        stage_ = Stage::Drawn;
        if (waitMs_ == 0)
            Arm();
        else
            screen_.StartWait(waitMs_);
        return;
    }
    // The clock is measured over the wait's first second at the highest priority, as the
    // processor clock always is; the window answers meanwhile.
    stage_ = Stage::MeasuringClock;
    KeepPriorityRaised(true);
    clockSpan_ = processorClock_.BeginSpan();
    screen_.StartWait(ClockMeasurementMs);
}

void TReactionTrial::WaitElapsed() {
    if (state_ != State::Waiting || stage_ == Stage::Armed)
        return;
    if (stage_ == Stage::MeasuringClock) {
        stage_ = Stage::Drawn;
        try {
            // Measured as a check of the counters; the value is not kept.
            processorClock_.EndSpan(clockSpan_);
        } catch (...) {
            KeepPriorityRaised(false);
            throw;
        }
        KeepPriorityRaised(false);
        if (waitMs_ > ClockMeasurementMs) {
            screen_.StartWait(waitMs_ - ClockMeasurementMs);
            return;
        }
    }
    Arm();
}

void TReactionTrial::Arm() {
    // The stimulus is drawn ahead, at the end of the wait, so that it is still in the
    // processor's cache when the tick hands it over.
    screen_.PrepareStimulus();
    frameOnset_.Forget();
    // A blank seen just before the stimulus keeps the frame period up to date.
    if (presenter_)
        presenter_->NotifyNextBlank();
    // From here to the response the thread only waits for the tick and the press; the system
    // should wake it for them before any other work. Where the time counts from the frame, not
    // yet: until the frame is reported the X server must run to show it, and an earlier or later
    // tick only moves the frame the time counts from.
    if (!presenter_)
        KeepPriorityRaised(true);
    // Every processor stays ready from here to the response: the X server's blank, the frame's
    // report and the press each wake one, and a sleeping one wakes late.
    services_.wake.Hold();
    stage_ = Stage::Armed;
    counts_ = {};
    // The last step before arming, so that nothing else adds to the measured time.
    counts_.armed = services_.counter.Counter();
    LatencyStamps::Set(LatencyStamps::Armed, counts_.armed);
    screen_.SetArmed(true);
}

void TReactionTrial::Tick() {
    if (!Armed())
        return;
    state_ = State::Stimulus;
    if (presenter_) {
        // The stimulus goes to the screen at the next vertical blank; the time counts from the
        // blank the screen reports for it.
        const std::int64_t counterNow = services_.counter.Counter();
        const std::int64_t clockNow = presenter_->ClockNowNs();
        const std::uint32_t serial = screen_.PresentStimulus();
        frameOnset_.Presented(serial, counterNow, clockNow, services_.counter.Frequency());
    } else {
        screen_.PaintStimulus();
    }
    counts_.frameHanded = services_.counter.Counter();
    LatencyStamps::Set(LatencyStamps::FrameHanded, counts_.frameHanded);
}

std::optional<TrialResult> TReactionTrial::Press(const TrialResponse& response) {
    if (state_ == State::Stimulus) {
        LatencyStamps::Set(LatencyStamps::Stopped, response.stopCount);
        LatencyStamps::Set(LatencyStamps::PressEntered, response.arrivedCount.value_or(0));
        KeepPriorityRaised(false);
        services_.wake.Release();
        counts_.stopped = response.stopCount;
        // From the frame that showed the stimulus where the screen reported it; otherwise, and
        // for a press before that report, from the arming.
        const std::optional<std::int64_t> onset = frameOnset_.OnsetCount();
        const bool synchronized = onset.has_value();
        const std::int64_t from = synchronized ? *onset : counts_.armed;
        TrialResult result;
        result.kind = TrialResult::Kind::Measured;
        result.device = response.device;
        result.ms =
            double((response.stopCount - from) * 1000) / double(services_.counter.Frequency());
        result.onset = synchronized ? store::Onset::Frame : store::Onset::Drawing;
        result.accuracy = Accuracy(synchronized, response);
        result.uncertaintyMs = UncertaintyMs(result.accuracy);
        result.counts = counts_;
        frameOnset_.Forget();
        screen_.SetArmed(false);
        state_ = State::Result;
        return result;
    }
    if (state_ != State::Waiting)
        return std::nullopt;

    TrialResult result;
    result.kind = TrialResult::Kind::FalseStart;
    result.device = response.device;
    if (waitingPaintedAt_ && response.eventStamp) {
        // The X server's stamps are 32 bits of milliseconds: the difference read as signed
        // tells a press after the yellow from one before it, across a wrap.
        const auto since = std::int32_t(std::uint32_t(*response.eventStamp - *waitingPaintedAt_));
        // Made before this trial's wait began: it belongs to no trial.
        if (since < 0)
            return std::nullopt;
        result.ms = double(since);
    }
    result.counts = counts_;
    Reset();
    return result;
}

void TReactionTrial::Reset() {
    screen_.SetArmed(false);
    screen_.StopWait();
    frameOnset_.Forget();
    KeepPriorityRaised(false);
    services_.wake.Release();
    state_ = State::Idle;
    waitingPaintedAt_.reset();
}

void TReactionTrial::KeepPriorityRaised(bool raised) {
    if (raised == priorityRaised_)
        return;
    priorityRaised_ = raised;
    if (raised) {
        savedPriority_ = services_.priority.Current();
        services_.priority.SetTimeCritical();
    } else {
        services_.priority.Restore(savedPriority_);
    }
}

AccuracyFacts TReactionTrial::Accuracy(bool synchronized, const TrialResponse& response) const {
    AccuracyFacts facts;
    facts.synchronized = synchronized;
    if (synchronized) {
        facts.onsetSpreadMs = frameOnset_.OnsetSpreadMs();
        facts.onsetDoubt = frameOnset_.OnsetDoubt();
    }
    if (const auto period = frameOnset_.FramePeriodMs())
        facts.refreshHz = 1000.0 / *period;
    else
        facts.refreshHz = services_.timingFacts.RefreshHz();
    // A compositor adds a frame of its own, except to one flipped onto the screen past it (a
    // full-screen window it lets bypass it).
    facts.composited = services_.timingFacts.Composited();
    if (synchronized && frameOnset_.OnsetFlipped() && facts.composited)
        facts.composited = false;
    facts.device = response.device;
    facts.pollingHz = response.device == ResponseDevice::Key
                          ? services_.timingFacts.KeyboardPollingHz()
                          : services_.timingFacts.MousePollingHz();
    const double countsPerMs = double(services_.counter.Frequency()) / 1000.0;
    // Counted from the arming, the time holds the way to the stimulus frame; and every result
    // holds the way from the press's arrival to the stop count.
    if (!synchronized)
        facts.programLagMs += double(counts_.frameHanded - counts_.armed) / countsPerMs;
    const std::optional<std::int64_t> arrived = response.arrivedCount;
    if (arrived && *arrived <= response.stopCount && *arrived >= counts_.frameHanded)
        facts.programLagMs += double(response.stopCount - *arrived) / countsPerMs;
    return facts;
}
