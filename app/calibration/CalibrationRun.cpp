/*
 * Times a series of fixed sleeps on a worker thread, by the performance counter and by the cycle
 * counter, and tracks how far they strayed from the set sleep. Start runs Work on the thread. Work
 * fills outcome_ and passes copies through Report, which queues them to the thread that built the
 * run and drops any that arrive after Cancel.
 */
#include "CalibrationRun.h"

#include <QMetaObject>
#include <algorithm>

// Every extreme starts at the set sleep, so a run with no timings has zero deviations and none can
// go negative.
CalibrationExtremes::CalibrationExtremes(double sleepMs)
    : sleep_(sleepMs), largestQ_(sleepMs), smallestQ_(sleepMs), largestR_(sleepMs),
      smallestR_(sleepMs) {}

void CalibrationExtremes::Take(double queryPerformanceMs, double cyclesMs) {
    largestQ_ = std::max(largestQ_, queryPerformanceMs);
    smallestQ_ = std::min(smallestQ_, queryPerformanceMs);
    largestR_ = std::max(largestR_, cyclesMs);
    smallestR_ = std::min(smallestR_, cyclesMs);
}

CalibrationDeviations CalibrationExtremes::Deviations() const {
    return {largestQ_ - sleep_, sleep_ - smallestQ_, largestR_ - sleep_, sleep_ - smallestR_};
}

CalibrationDeviations DeviationsOf(double sleepMs, std::span<const double> queryPerformanceMs,
                                   std::span<const double> cyclesMs) {
    CalibrationExtremes extremes(sleepMs);
    // Pairs readings by index and stops at the shorter span, so a surplus value on either side is
    // ignored.
    for (std::size_t i = 0; i < queryPerformanceMs.size() && i < cyclesMs.size(); ++i)
        extremes.Take(queryPerformanceMs[i], cyclesMs[i]);
    return extremes.Deviations();
}

TCalibrationRun::TCalibrationRun(platform::Services services, ProcessorClock& processorClock,
                                 std::int32_t sleepMs, std::int32_t iterations)
    : services_(services), processorClock_(processorClock), receiver_(std::make_unique<QObject>()) {
    outcome_.sleepMs = sleepMs;
    outcome_.iterations = iterations;
}

TCalibrationRun::~TCalibrationRun() {
    // Cancel comes first so that the sleep in progress ends at once and the join does not wait out
    // the remaining iterations.
    Cancel();
    if (thread_.joinable())
        thread_.join();
}

void TCalibrationRun::Start() {
    done_ = false;
    thread_ = std::thread([this] {
        Work();
        done_ = true;
    });
}

void TCalibrationRun::Cancel() {
    stop_.request_stop();
}

void TCalibrationRun::Report(std::function<void()> report) {
    QMetaObject::invokeMethod(
        receiver_.get(),
        [this, report = std::move(report)] {
            // Checked when the queued call is delivered, not when it was queued, so a report
            // already waiting in the event loop is dropped after Cancel.
            if (!stop_.stop_requested())
                report();
        },
        Qt::QueuedConnection);
}

void TCalibrationRun::Work() {
    CalibrationOutcome& o = outcome_;
    const std::int64_t sleep = o.sleepMs;
    try {
        // The processor clock is measured at the highest priority; the sleeps are timed at the
        // thread's own.
        o.clockMhz = processorClock_.MeasureCpuClock(1000);
        o.cpuSpeedMhz = processorClock_.CpuGetSpeed();
        const std::int64_t first = services_.counter.Counter();
        o.overheadTicks = services_.counter.Counter() - first;
        const std::int64_t frequency = services_.counter.Frequency();
        // Each report captures a copy of the outcome, because the worker keeps writing outcome_
        // after queuing it.
        Report([this, known = o] {
            if (OnClockKnown)
                OnClockKnown(known);
        });

        CalibrationExtremes extremes{double(sleep)};
        o.timings.reserve(std::size_t(std::max(o.iterations, 0)));
        int reportedPercent = 0;
        for (std::int32_t n = 0; n < o.iterations && !stop_.stop_requested(); ++n) {
            // Only the four readings enclose the sleep; everything else comes after them.
            const std::int64_t a = services_.counter.Counter();
            const std::uint64_t startCycles = processorClock_.ReadCycleCounter();
            // An interrupted sleep breaks out before its timing is recorded, so timings hold only
            // complete sleeps.
            if (!services_.sleeper.SleepUnlessStopped(std::uint32_t(sleep), stop_.get_token()))
                break;
            const std::uint64_t stopCycles = processorClock_.ReadCycleCounter();
            const std::int64_t b = services_.counter.Counter();

            CalibrationTiming t;
            // Cycles over MHz × 1000 is cycles over cycles per millisecond: 50,000,000 cycles at
            // 2000 MHz give 25 ms.
            t.cyclesMs = double(static_cast<long double>(std::int64_t(stopCycles - startCycles)) /
                                (static_cast<long double>(o.clockMhz) * 1000));
            // Ticks × 1000 over ticks per second: 250,000 ticks at a frequency of 10,000,000 give
            // 25 ms.
            t.queryPerformanceMs = double(static_cast<long double>((b - a) * 1000) /
                                          static_cast<long double>(frequency));
            t.reportedClockMs = processorClock_.CyclesToMilliseconds(std::int64_t(stopCycles),
                                                                     std::int64_t(startCycles));
            extremes.Take(t.queryPerformanceMs, t.cyclesMs);
            o.timings.push_back(t);

            // Reported only when the whole percentage changes: with 200 iterations the first sleep
            // gives 0 % and is skipped, while the second gives 1 %.
            const int percent = int(std::int64_t(n + 1) * 100 / o.iterations);
            if (percent != reportedPercent) {
                reportedPercent = percent;
                Report([this, done = n + 1] {
                    if (OnProgress)
                        OnProgress(done);
                });
            }
        }
        o.deviations = extremes.Deviations();
        Report([this, finished = o] {
            if (OnFinished)
                OnFinished(finished);
        });
    } catch (...) {
        Report([this, partial = o, error = std::current_exception()] {
            if (OnFailed)
                OnFailed(partial, error);
        });
    }
}
