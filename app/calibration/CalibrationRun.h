#pragma once

#include "Platform.h"
#include "ProcessorClock.h"

#include <QObject>
#include <QPointer>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <thread>
#include <vector>

// How far a run's timings strayed from the set sleep, above and below. The extremes start at
// the set sleep, so both deviations are 0 or more: the one computation behind the log, the
// status bar, the figures line and the sessions list.
struct CalibrationDeviations {
    double queryPerformanceAbove = 0;
    double queryPerformanceBelow = 0;
    double cyclesAbove = 0;
    double cyclesBelow = 0;

    bool operator==(const CalibrationDeviations&) const = default;
};

class CalibrationExtremes {
public:
    explicit CalibrationExtremes(double sleepMs);
    void Take(double queryPerformanceMs, double cyclesMs);
    CalibrationDeviations Deviations() const;

private:
    double sleep_;
    double largestQ_, smallestQ_, largestR_, smallestR_;
};

// One timed sleep: by the performance counter, by the cycle counter through the clock measured
// at the start, and in whole milliseconds through the clock the system reports.
struct CalibrationTiming {
    double queryPerformanceMs = 0;
    double cyclesMs = 0;
    std::int64_t reportedClockMs = 0;
};

struct CalibrationOutcome {
    std::int32_t sleepMs = 0;
    std::int32_t iterations = 0;
    double clockMhz = 0;
    std::uint16_t cpuSpeedMhz = 0;
    std::int64_t overheadTicks = 0;
    std::vector<CalibrationTiming> timings;
    CalibrationDeviations deviations;
};

// A calibration run on a thread of its own: the window answers meanwhile. What it reports comes
// to the thread that made it, through its event loop; nothing comes after Cancel. The processor
// clock is the run's while Busy: nothing else may use it then.
class TCalibrationRun {
public:
    TCalibrationRun(platform::Services services, ProcessorClock& processorClock,
                    std::int32_t sleepMs, std::int32_t iterations);
    // Cancels and waits for the thread, which ends the sleep it is in at once.
    ~TCalibrationRun();
    TCalibrationRun(const TCalibrationRun&) = delete;
    TCalibrationRun& operator=(const TCalibrationRun&) = delete;

    // The clock measured, the system's clock and the counter's overhead read: the timings follow.
    std::function<void(const CalibrationOutcome&)> OnClockKnown;
    // Sleeps timed so far, at most once per hundredth of the run.
    std::function<void(int done)> OnProgress;
    std::function<void(const CalibrationOutcome&)> OnFinished;
    // A step failed: what was timed before it, and why.
    std::function<void(const CalibrationOutcome&, std::exception_ptr)> OnFailed;

    void Start();
    // Nothing more is reported; the thread ends the sleep it is in and stops.
    void Cancel();
    // The thread still runs.
    bool Busy() const { return !done_; }

private:
    void Work();
    // Runs `report` on the thread that made the run, unless it has been cancelled by then.
    void Report(std::function<void()> report);

    platform::Services services_;
    ProcessorClock& processorClock_;
    CalibrationOutcome outcome_;
    std::unique_ptr<QObject> receiver_;
    std::stop_source stop_;
    std::atomic<bool> done_{true};
    std::thread thread_;
};

// The deviations of kept calibration rows: times by the counter and by the cycle counter.
CalibrationDeviations DeviationsOf(double sleepMs, std::span<const double> queryPerformanceMs,
                                   std::span<const double> cyclesMs);
