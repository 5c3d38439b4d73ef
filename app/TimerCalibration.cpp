// The handler of page 4: a set sleep timed again and again by the performance counter, by the
// cycle counter with the clock measured at the start, and by the cycle counter with the clock
// the system reports.
#include "AppTitle.h"
#include "Button.h"
#include "Guarded.h"
#include "MainForm.h"
#include "NumberText.h"
#include "SpinEdit.h"

#include <algorithm>
#include <stdexcept>

namespace {

const char* const ReplaceResultsQuestion = QT_TRANSLATE_NOOP(
    "TMainForm", "Kalibracija će zameniti rezultate merenja iz tabele. Nastaviti?");
const char* const ReplaceKeptResultsQuestion = QT_TRANSLATE_NOOP(
    "TMainForm", "Kalibracija će zameniti rezultate merenja iz tabele; oni ostaju sačuvani "
                 "u svojoj sesiji. Nastaviti?");
const char* const NegativeSleepMessage =
    QT_TRANSLATE_NOOP("TMainForm", "Sleep vrednost ne može biti negativna.");
// A run blocks the window from start to end and keeps every timing: past these it would hold
// the program for hours or exhaust memory.
constexpr std::int64_t LongestRunMs = 10 * 60 * 1000;
constexpr std::int32_t MostIterations = 1000000;
const char* const TooLongRunMessage = QT_TRANSLATE_NOOP(
    "TMainForm", "Kalibracija bi trajala duže od 10 minuta; smanjite Sleep ili broj merenja.");
const char* const TooManyIterationsMessage =
    QT_TRANSLATE_NOOP("TMainForm", "Broj merenja ne može biti veći od 1000000.");

const char* const CalibrationProgressLabel = QT_TRANSLATE_NOOP("TMainForm", "Kalibracija u toku…");
const char* const CalibrationCancelledMessage =
    QT_TRANSLATE_NOOP("TMainForm", "Kalibracija je prekinuta; ništa nije sačuvano.");
const char* const CalibrationRunningMessage =
    QT_TRANSLATE_NOOP("TMainForm", "Kalibracija je u toku; merenje počinje kad se ona završi.");

QString Fixed3(double v) {
    return FormatFixed(v, 3);
}

} // namespace

bool TMainForm::Series0HoldsOnlyCalibration() const {
    std::vector<std::pair<double, double>> points;
    points.reserve(std::size_t(Series0.PointCount()));
    for (int i = 0; i < Series0.PointCount(); ++i)
        points.emplace_back(Series0.XValues().ValueAt(i), Series0.YValues().ValueAt(i));
    std::sort(points.begin(), points.end());
    // Deleting calibration records leaves no foreign result behind; an edited, inserted or
    // recorded one is foreign.
    return std::includes(calibrationPoints_.begin(), calibrationPoints_.end(), points.begin(),
                         points.end());
}

bool TMainForm::CalibrationRunning() const {
    return calibration_ && calibration_->Busy();
}

void TMainForm::RefuseTrialDuringCalibration() {
    SetStatusText(tr(CalibrationRunningMessage));
}

void TMainForm::ButtonIzmeriClick() {
    if (CalibrationRunning())
        return;
    SettlePendingEdits();
    const std::int32_t sleep = SpinEditSleep->Value();
    // The sleep takes an unsigned count: a negative one would block the run for weeks.
    if (sleep < 0)
        throw std::invalid_argument(tr(NegativeSleepMessage).toStdString());
    const std::int32_t iterations = SpinEditIter->Value();
    if (iterations > MostIterations)
        throw std::invalid_argument(tr(TooManyIterationsMessage).toStdString());
    if (std::int64_t(sleep) * std::max(iterations, 0) > LongestRunMs)
        throw std::invalid_argument(tr(TooLongRunMessage).toStdString());
    if (!Series0HoldsOnlyCalibration() &&
        !services_.questions.Confirm({keeper_->HasStore() && keeper_->AllKept()
                                          ? tr(ReplaceKeptResultsQuestion)
                                          : tr(ReplaceResultsQuestion),
                                      ApplicationTitle, platform::Question::Answers::YesNo}))
        return;

    ButtonIzmeri->SetEnabled(false);
    // No trial starts while the run has the processor clock.
    TabSheet1->RefuseTrials(true);
    AppendMemoLine(tr("Sleep %1 ms +- 1ms.").arg(sleep));

    calibration_.reset();
    calibration_ = std::make_unique<TCalibrationRun>(services_, processorClock_, sleep, iterations);
    calibration_->OnClockKnown = [this](const CalibrationOutcome& o) {
        AppendMemoLine(tr("CPU takt: %1 MHz").arg(FormatFixed(o.clockMhz, 4)));
        AppendMemoLine(tr("CPUgetspeed: %1 MHz").arg(o.cpuSpeedMhz));
        AppendMemoLine(tr("QueryPerf overhead: %1").arg(o.overheadTicks));
    };
    calibration_->OnProgress = [this](int done) {
        if (!services_.progress.Step(done)) {
            calibration_->Cancel();
            EndCalibration();
            SetStatusText(tr(CalibrationCancelledMessage));
        }
    };
    calibration_->OnFinished = [this](const CalibrationOutcome& o) {
        EndCalibration();
        ShowCalibration(o);
        const CalibrationDeviations& d = o.deviations;
        AppendMemoLine(tr("QueryPerf: +%1 -%2")
                           .arg(Fixed3(d.queryPerformanceAbove), Fixed3(d.queryPerformanceBelow)));
        AppendMemoLine(tr("Moj RDTSC: +%1 -%2").arg(Fixed3(d.cyclesAbove), Fixed3(d.cyclesBelow)));
        const QString status =
            tr("QueryPerformance: +%1 -%2 ms. RDTSC: +%3 -%4 ms")
                .arg(Fixed3(d.queryPerformanceAbove), Fixed3(d.queryPerformanceBelow),
                     Fixed3(d.cyclesAbove), Fixed3(d.cyclesBelow));
        SetStatusText(status);
        KeepCalibrationRun(QStringLiteral("sleep=%1\niterations=%2\nclock_mhz=%3\n"
                                          "cpu_speed_mhz=%4\noverhead_ticks=%5\nstatus=%6")
                               .arg(o.sleepMs)
                               .arg(o.iterations)
                               .arg(o.clockMhz, 0, 'g', 17)
                               .arg(o.cpuSpeedMhz)
                               .arg(o.overheadTicks)
                               .arg(status));
        services_.beep.Sound();
    };
    calibration_->OnFailed = [this](const CalibrationOutcome& o, std::exception_ptr error) {
        EndCalibration();
        // What was timed before the failure is shown, as the run left it; no session holds it,
        // and the one shown before is no longer in the table to be changed there.
        session_.StartNew();
        ShowCalibration(o);
        Guarded(services_.errors, [&] { std::rethrow_exception(error); });
    };
    services_.progress.Begin(tr(CalibrationProgressLabel), std::max(iterations, 0));
    calibration_->Start();
}

void TMainForm::EndCalibration() {
    services_.progress.End();
    ButtonIzmeri->SetEnabled(true);
    TabSheet1->RefuseTrials(false);
}

void TMainForm::ShowCalibration(const CalibrationOutcome& o) {
    for (int i = 0; i < 3; ++i)
        DBChart1.Series(i).RemoveAllPoints();
    for (int i = 0; i < 3; ++i)
        DBChart3.Series(i).RemoveAllPoints();
    calibrationPoints_.clear();
    const double sleep = o.sleepMs;
    for (const CalibrationTiming& t : o.timings) {
        // X grows from 0 on the emptied series, so the list stays sorted.
        const int index = DBChart1.Series(0).AddValue(t.queryPerformanceMs, {}, DefaultPointColor);
        calibrationPoints_.emplace_back(DBChart1.Series(0).XValues().ValueAt(index),
                                        t.queryPerformanceMs);
        DBChart1.Series(1).AddValue(t.cyclesMs, {}, DefaultPointColor);
        DBChart1.Series(2).AddValue(sleep, {}, DefaultPointColor);
        DBChart3.Series(0).AddValue(t.queryPerformanceMs - sleep, {}, DefaultPointColor);
        DBChart3.Series(1).AddValue(t.cyclesMs - sleep, {}, DefaultPointColor);
        DBChart3.Series(2).AddValue(double(t.reportedClockMs - o.sleepMs), {}, DefaultPointColor);
    }
    // Reopened, the datasets rebuild their records from the series, so the grids show them.
    Series0DataSet.Close();
    Series0DataSet.Open();
    SeriesDataSet2.Close();
    SeriesDataSet2.Open();
}
