// Page 4: a set sleep timed again and again by the performance counter, by the
// cycle counter with the clock measured at the start, and by the cycle counter with the clock
// the system reports.
#include "CalibrationPage.h"
#include "Anchors.h"
#include "AppTitle.h"
#include "Button.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "Guarded.h"
#include "NumberText.h"
#include "PageParts.h"
#include "ResultCharts.h"
#include "SpinEdit.h"

#include <QDateTime>
#include <QLabel>
#include <algorithm>
#include <stdexcept>

namespace {

// This question is asked when a run would replace results that are not all kept.
const char* const ReplaceResultsQuestion = QT_TRANSLATE_NOOP(
    "TCalibrationPage", "Kalibracija će zameniti rezultate merenja iz tabele. Nastaviti?");
// This wording is chosen when ResultsKept reports that every replaced result is saved in its own
// session.
const char* const ReplaceKeptResultsQuestion = QT_TRANSLATE_NOOP(
    "TCalibrationPage", "Kalibracija će zameniti rezultate merenja iz tabele; oni ostaju sačuvani "
                        "u svojoj sesiji. Nastaviti?");
const char* const NegativeSleepMessage =
    QT_TRANSLATE_NOOP("TCalibrationPage", "Sleep vrednost ne može biti negativna.");
// A run blocks the window from start to end and keeps every timing: past these it would hold
// the program for hours or exhaust memory.
constexpr std::int64_t LongestRunMs = 10 * 60 * 1000;
constexpr std::int32_t MostIterations = 1000000;
const char* const TooLongRunMessage =
    QT_TRANSLATE_NOOP("TCalibrationPage",
                      "Kalibracija bi trajala duže od 10 minuta; smanjite Sleep ili broj merenja.");
const char* const TooManyIterationsMessage =
    QT_TRANSLATE_NOOP("TCalibrationPage", "Broj merenja ne može biti veći od 1000000.");

const char* const CalibrationProgressLabel =
    QT_TRANSLATE_NOOP("TCalibrationPage", "Kalibracija u toku…");
const char* const CalibrationCancelledMessage =
    QT_TRANSLATE_NOOP("TCalibrationPage", "Kalibracija je prekinuta; ništa nije sačuvano.");

// Deviations, in the log lines and the status text, are shown with three decimals.
QString Fixed3(double v) {
    return FormatFixed(v, 3);
}

} // namespace

using namespace PageParts;
using What = session::RowChange::What;

TCalibrationPage::TCalibrationPage(platform::Services services, ProcessorClock& processorClock,
                                   session::TCurrentSession& session, TDataSource& results,
                                   TDataSource& cycles, QWidget* parent)
    : QWidget(parent), services_(services), processorClock_(processorClock), session_(session) {
    resize(DesignSize);
    SetUpCalibrationChart(DBChart3, SeriesQueryPerformance, SeriesRDTSC, Series3);

    // Each child is placed at its rectangle in design coordinates. Its anchors decide which edges
    // keep their distance when the page is resized.
    auto* anchors = new AnchorLayout(this, DesignSize);
    LabelSleep = CreateLabel("LabelSleep", tr("Sleep vrednost:"), this);
    anchors->Place(LabelSleep, QRect(344, 342, 76, 14), akLeft | akBottom);
    LabelIteracije = CreateLabel("LabelIteracije", tr("Broj iteracija:"), this);
    anchors->Place(LabelIteracije, QRect(192, 342, 62, 14), akLeft | akBottom);
    ButtonIzmeri =
        CreateButton("ButtonIzmeri", tr("Izmeri RDTSC vs. QueryPerformance vs. CPUcalcms"), this);
    anchors->Place(ButtonIzmeri, QRect(512, 336, 273, 25), akLeft | akBottom);
    // ButtonIzmeriClick reports bad values by throwing std::invalid_argument, so the click is
    // connected along with services_.errors.
    ConnectClick(ButtonIzmeri, services_.errors, [this] { ButtonIzmeriClick(); });
    SpinEditSleep = CreateSpinEdit(services_, "SpinEditSleep", 17, this);
    anchors->Place(SpinEditSleep, QRect(432, 338, 57, 23), akLeft | akBottom);
    SpinEditIter = CreateSpinEdit(services_, "SpinEditIter", 100, this);
    anchors->Place(SpinEditIter, QRect(264, 338, 49, 23), akLeft | akBottom);

    // DBGrid2 shows the cycle-counter timings and DBGrid3 the performance-counter ones. Both
    // sources belong to the results page.
    DBGrid2 = CreateGrid(services_, "DBGrid2", cycles,
                         {{"X", tr("X"), 25, true}, {"Y", tr("RDTSC"), 92, true}}, this);
    anchors->Place(DBGrid2, QRect(16, 176, 161, 145), akLeft | akBottom);
    DBChart3Widget = CreateChartWidget(DBChart3, "DBChart3", this);
    anchors->Place(DBChart3Widget.get(), QRect(192, 16, 598, 305),
                   akLeft | akTop | akRight | akBottom);
    DBNavigatorKalib =
        CreateNavigator(services_, "DBNavigatorKalib", results,
                        {nbFirst, nbPrior, nbNext, nbLast, nbEdit, nbPost, nbCancel}, this);
    anchors->Place(DBNavigatorKalib, QRect(16, 336, 161, 25), akLeft | akBottom);
    DBGrid3 = CreateGrid(services_, "DBGrid3", results,
                         {{"X", tr("X"), 20, true}, {"Y", tr("QueryPerformance"), 96, true}}, this);
    anchors->Place(DBGrid3, QRect(16, 16, 161, 145), akLeft | akTop | akBottom);

    SetTabOrder({DBGrid2, DBChart3Widget.get(), ButtonIzmeri, SpinEditSleep, DBNavigatorKalib,
                 DBGrid3, SpinEditIter});

    // Every session reset or row change reaches SessionChanged, which keeps onlyCalibration_ and
    // the chart up to date.
    session_.Listen([this](const session::RowChange& change) { SessionChanged(change); });
}

TCalibrationPage::~TCalibrationPage() = default;

bool TCalibrationPage::CalibrationRunning() const {
    return calibration_ && calibration_->Busy();
}

// Without a run there is nothing to stop or restore.
void TCalibrationPage::CancelRun() {
    if (!calibration_)
        return;
    const bool running = calibration_->Busy();
    // Destroyed, the run stops its sleep and its thread is joined.
    calibration_.reset();
    // A run that had already finished or failed has already called EndCalibration, so this runs
    // only for a busy one and restores the progress, the button and the trials once.
    if (running)
        EndCalibration();
}

void TCalibrationPage::DropPendingEdits() {
    for (TDBGrid* grid : {DBGrid2, DBGrid3})
        grid->DropPendingEdit();
}

// The navigator is disabled as a whole, because its edit and post buttons would change another
// station's session.
void TCalibrationPage::SetReadOnly(bool readOnly) {
    for (TDBGrid* grid : {DBGrid2, DBGrid3})
        grid->SetReadOnly(readOnly);
    DBNavigatorKalib->setEnabled(!readOnly);
}

void TCalibrationPage::ButtonIzmeriClick() {
    // A second click while a run is busy is ignored.
    if (CalibrationRunning())
        return;
    // The edits are settled first. A text the grid refuses stops the click here, before any value
    // is checked.
    if (SettleEdits)
        SettleEdits();
    const std::int32_t sleep = SpinEditSleep->Value();
    // The sleep takes an unsigned count: a negative one would block the run for weeks.
    if (sleep < 0)
        throw std::invalid_argument(tr(NegativeSleepMessage).toStdString());
    const std::int32_t iterations = SpinEditIter->Value();
    if (iterations > MostIterations)
        throw std::invalid_argument(tr(TooManyIterationsMessage).toStdString());
    // The product is taken in 64 bits, because a large sleep times 1000000 iterations overflows 32
    // bits. For example, 17 ms × 100 = 1700 ms passes, while 1000 ms × 1000 = 1000000 ms exceeds
    // the 600000 ms limit. Negative iterations count as zero.
    if (std::int64_t(sleep) * std::max(iterations, 0) > LongestRunMs)
        throw std::invalid_argument(tr(TooLongRunMessage).toStdString());
    // The confirmation is skipped when the table holds only calibration records or nothing at all.
    if (!onlyCalibration_ &&
        !services_.questions.Confirm({ResultsKept && ResultsKept() ? tr(ReplaceKeptResultsQuestion)
                                                                   : tr(ReplaceResultsQuestion),
                                      ApplicationTitle, platform::Question::Answers::YesNo}))
        return;

    ButtonIzmeri->SetEnabled(false);
    // No trial starts while the run has the processor clock.
    if (OnRunning)
        OnRunning(true);
    // log checks OnLog at each call, and the handlers below capture a copy of it.
    const auto log = [this](const QString& line) {
        if (OnLog)
            OnLog(line);
    };
    log(tr("Sleep %1 ms +- 1ms.").arg(sleep));

    // The old run is destroyed, stopping its sleep and joining its thread, before a new one is
    // made.
    calibration_.reset();
    calibration_ = std::make_unique<TCalibrationRun>(services_, processorClock_, sleep, iterations);
    calibration_->OnClockKnown = [log](const CalibrationOutcome& o) {
        log(tr("CPU takt: %1 MHz").arg(FormatFixed(o.clockMhz, 4)));
        log(tr("CPUgetspeed: %1 MHz").arg(o.cpuSpeedMhz));
        log(tr("QueryPerf overhead: %1").arg(o.overheadTicks));
    };
    // When Step returns false the user has cancelled. The run is stopped and the controls are
    // restored, and nothing is kept, since Finished never runs.
    calibration_->OnProgress = [this](int done) {
        if (!services_.progress.Step(done)) {
            calibration_->Cancel();
            EndCalibration();
            if (OnStatus)
                OnStatus(tr(CalibrationCancelledMessage));
        }
    };
    calibration_->OnFinished = [this](const CalibrationOutcome& o) { Finished(o); };
    calibration_->OnFailed = [this](const CalibrationOutcome& o, std::exception_ptr error) {
        Failed(o, error);
    };
    // The progress starts before the run, so the first OnProgress step always has a range to fill.
    services_.progress.Begin(tr(CalibrationProgressLabel), std::max(iterations, 0));
    calibration_->Start();
}

void TCalibrationPage::EndCalibration() {
    services_.progress.End();
    ButtonIzmeri->SetEnabled(true);
    if (OnRunning)
        OnRunning(false);
}

// The controls are restored first, then the timings become a calibration session through session_.
// Its reset notice makes Refill redraw the chart from the stored rows.
void TCalibrationPage::Finished(const CalibrationOutcome& o) {
    EndCalibration();
    const CalibrationDeviations& d = o.deviations;
    const QString status =
        tr("QueryPerformance: +%1 -%2 ms. RDTSC: +%3 -%4 ms")
            .arg(Fixed3(d.queryPerformanceAbove), Fixed3(d.queryPerformanceBelow),
                 Fixed3(d.cyclesAbove), Fixed3(d.cyclesBelow));
    // The run becomes a session of its own, which the views show as they are told.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<store::SessionRow> rows;
    rows.reserve(o.timings.size());
    for (const CalibrationTiming& t : o.timings) {
        store::SessionRow row;
        row.kind = store::RowKind::Calibration;
        // Trials are numbered from 0, since the size is read before each push. All rows share one
        // timestamp.
        row.trial = double(rows.size());
        row.ms = t.queryPerformanceMs;
        row.at = now;
        row.cyclesMs = t.cyclesMs;
        row.reportedClockMs = double(t.reportedClockMs);
        rows.push_back(row);
    }
    // The clock is written with 17 significant digits so it reads back as the same double. Refill
    // later reads the "sleep" setting back.
    session_.KeepCalibrationRun(QStringLiteral("sleep=%1\niterations=%2\nclock_mhz=%3\n"
                                               "cpu_speed_mhz=%4\noverhead_ticks=%5\nstatus=%6")
                                    .arg(o.sleepMs)
                                    .arg(o.iterations)
                                    .arg(o.clockMhz, 0, 'g', 17)
                                    .arg(o.cpuSpeedMhz)
                                    .arg(o.overheadTicks)
                                    .arg(status),
                                std::move(rows));
    if (OnLog) {
        OnLog(tr("QueryPerf: +%1 -%2")
                  .arg(Fixed3(d.queryPerformanceAbove), Fixed3(d.queryPerformanceBelow)));
        OnLog(tr("Moj RDTSC: +%1 -%2").arg(Fixed3(d.cyclesAbove), Fixed3(d.cyclesBelow)));
    }
    if (OnStatus)
        OnStatus(status);
    services_.beep.Sound();
}

// No session is made here. The chart is drawn straight from what the run left, and the error is
// reported last.
void TCalibrationPage::Failed(const CalibrationOutcome& o, std::exception_ptr error) {
    EndCalibration();
    // What was timed before the failure is shown, as the run left it; no session holds it,
    // and the one shown before is no longer in the table to be changed there.
    session_.StartNew();
    for (TLineSeries* series : {&SeriesQueryPerformance, &SeriesRDTSC, &Series3})
        series->RemoveAllPoints();
    const double sleep = o.sleepMs;
    for (const CalibrationTiming& t : o.timings) {
        // Each point is the deviation from the set sleep, such as 17.4 − 17 = 0.4 ms.
        SeriesQueryPerformance.AddValue(t.queryPerformanceMs - sleep, {}, DefaultPointColor);
        SeriesRDTSC.AddValue(t.cyclesMs - sleep, {}, DefaultPointColor);
        Series3.AddValue(double(t.reportedClockMs - o.sleepMs), {}, DefaultPointColor);
    }
    if (OnUnkeptTimings)
        OnUnkeptTimings(o);
    // Rethrowing inside Guarded hands the run's error to services_.errors instead of letting it
    // leave the callback.
    Guarded(services_.errors, [&] { std::rethrow_exception(error); });
}

void TCalibrationPage::SessionChanged(const session::RowChange& change) {
    switch (change.what) {
    case What::Reset:
        // A new session leaves the last run's chart as it is; an opened session or a run
        // shows its own.
        onlyCalibration_ = session_.IsCalibration() || session_.ResultCount() == 0;
        // A session that takes trials keeps the last run's chart, while an opened or calibration
        // session redraws it.
        if (!session_.TakesTrials())
            Refill();
        break;
    case What::Inserted:
    case What::Changed:
        // A value edited or added is the person's: a run asks before it replaces the table.
        onlyCalibration_ = false;
        break;
    // Deleting rows adds nothing foreign, so the flag stays as it was.
    case What::Removed:
        break;
    }
}

void TCalibrationPage::Refill() {
    for (TLineSeries* series : {&SeriesQueryPerformance, &SeriesRDTSC, &Series3})
        series->RemoveAllPoints();
    // For a session that is not a calibration, the chart is only cleared.
    if (!session_.IsCalibration())
        return;
    const double sleep = store::SettingValue(session_.Header(), QStringLiteral("sleep")).toDouble();
    for (const store::SessionRow& row : session_.Rows()) {
        // Rows that are not results are skipped. Each point's X is the row's trial number, so the
        // chart follows the stored order.
        if (!store::IsResult(row.kind))
            continue;
        SeriesQueryPerformance.AddPoint(row.trial, row.ms - sleep, {}, DefaultPointColor);
        SeriesRDTSC.AddPoint(row.trial, row.cyclesMs - sleep, {}, DefaultPointColor);
        Series3.AddPoint(row.trial, row.reportedClockMs - sleep, {}, DefaultPointColor);
    }
}
