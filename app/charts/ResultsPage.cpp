/*
 * Builds page 2's widgets over Series0 and its datasets, and keeps Series0 in step with the
 * current session in both directions. New results go in through AppendResults, RecordResult and
 * RecordFalseStart as session rows only. The session's listener, SessionChanged, then puts each
 * change into Series0, and Refill rebuilds all three series on a reset. Grid writes run the other
 * way, through ResultWritten and CyclesWritten. Those set gridWriting_ while they call the
 * session, so the echo that comes back into SessionChanged is skipped. Every button first settles
 * pending grid edits, so files and pictures see what was typed.
 */
#include "ResultsPage.h"

#include "Anchors.h"
#include "Button.h"
#include "ChartPictures.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "Guarded.h"
#include "PageParts.h"
#include "ResultCharts.h"
#include "ResultFiles.h"

#include <QDateTime>
#include <QScopeGuard>
#include <cmath>
#include <utility>

using namespace PageParts;
using store::RowKind;
using store::SessionRow;
using What = session::RowChange::What;

TResultsPage::TResultsPage(platform::Services services, session::TCurrentSession& session,
                           QWidget* parent)
    : QWidget(parent), services_(services), session_(session) {
    resize(DesignSize);
    // The chart and its series are set up before the datasets are bound and opened below.
    SetUpResultsChart(DBChart1, Series0, Series1, Series2);
    // Only Series0DataSet gets explicit fields. DBGrid1's columns pick X and Y by name, while
    // SeriesDataSet2 is opened without AddField calls.
    Series0DataSet.AddField("Color", TFieldType::Integer, 0, 20);
    Series0DataSet.AddField("X", TFieldType::Float, 0, 18);
    Series0DataSet.AddField("Y", TFieldType::Float, 0, 26);
    Series0DataSet.AddField("Label", TFieldType::String, TSeriesDataSet::LabelLength, 154);
    Series0DataSet.SetSeries(&Series0);
    Series0DataSource.SetDataSet(&Series0DataSet);
    Series0DataSet.Open();
    SeriesDataSet2.SetSeries(&Series1);
    DataSource2.SetDataSet(&SeriesDataSet2);
    SeriesDataSet2.Open();

    auto* anchors = new AnchorLayout(this, DesignSize);
    Button1 = CreateButton("Button1", tr("Snimi rezultate"), this);
    anchors->Place(Button1, QRect(525, 335, 97, 25), akRight | akBottom);
    ConnectClick(Button1, services_.errors, [this] { Button1Click(); });
    Button2 = CreateButton("Button2", tr("Uvezi rezultate"), this);
    anchors->Place(Button2, QRect(693, 335, 97, 25), akRight | akBottom);
    ConnectClick(Button2, services_.errors, [this] { Button2Click(); });
    Button3 = CreateButton("Button3", tr("Snimi grafikon"), this);
    anchors->Place(Button3, QRect(16, 336, 113, 25), akLeft | akBottom);
    ConnectClick(Button3, services_.errors, [this] { Button3Click(); });
    Button4 = CreateButton("Button4", tr("Odštampaj grafikon"), this);
    anchors->Place(Button4, QRect(397, 336, 113, 25), akRight | akBottom);
    ConnectClick(Button4, services_.errors, [this] { Button4Click(); });

    DBGrid1 = CreateGrid(
        services_, "DBGrid1", Series0DataSource,
        {{"X", tr("Redni broj merenja"), 0, true}, {"Y", tr("Vreme reakcije [ms]"), 115, true}},
        this);
    DBGrid1->SetTitleFont(FormFont());
    anchors->Place(DBGrid1, QRect(525, 16, 265, 257), akTop | akRight | akBottom);
    DBChart1Widget = CreateChartWidget(DBChart1, "DBChart1", this);
    anchors->Place(DBChart1Widget.get(), QRect(16, 16, 494, 304),
                   akLeft | akTop | akRight | akBottom);
    DBNavigator1 = CreateNavigator(
        services_, "DBNavigator1", Series0DataSource,
        {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbPost, nbCancel}, this);
    // A delete goes straight to the session through ResultWritten, with no confirmation step.
    DBNavigator1->SetConfirmDelete(false);
    anchors->Place(DBNavigator1, QRect(525, 294, 264, 25), akRight | akBottom);

    SetTabOrder({DBGrid1, Button1, Button2, DBChart1Widget.get(), Button3, Button4, DBNavigator1});

    // Edits, insertions and deletions in the grids are those changes of the session's rows.
    Series0DataSet.OnDataWritten = [this](TDataSet&, const TDataSet::TRecordWrite& write) {
        ResultWritten(write);
    };
    SeriesDataSet2.OnDataWritten = [this](TDataSet&, const TDataSet::TRecordWrite& write) {
        CyclesWritten(write);
    };
    // Every session change, including the ones this page makes, comes back through SessionChanged.
    session_.Listen([this](const session::RowChange& change) { SessionChanged(change); });
}

TResultsPage::~TResultsPage() = default;

void TResultsPage::Button1Click() {
    SettlePendingEdits();
    const auto answer = AskResultsFile(services_, resultsFile_, RememberedFile::Purpose::Save);
    // A cancelled dialog leaves the results and the remembered path as they were.
    if (!answer)
        return;
    Guarded(services_.errors, [&] { WriteResultsFile(answer->path, Series0); });
}

void TResultsPage::Button2Click() {
    SettlePendingEdits();
    const auto answer = AskResultsFile(services_, resultsFile_, RememberedFile::Purpose::Open);
    if (!answer)
        return;
    Guarded(services_.errors, [&] {
        // The file is read whole, and may throw EAbort on a cancelled progress, before the session
        // is touched. A failed import therefore adds nothing and starts no new session.
        const std::vector<double> times = ReadResultsFile(services_, answer->path);
        // Imported times join the session the table shows; a calibration run's is its own.
        if (session_.IsCalibration())
            session_.StartNew();
        AppendResults(times, RowKind::Imported);
        if (OnLog)
            OnLog(tr("Uvezeno %1 rezultata iz %2")
                      .arg(times.size())
                      .arg(ShownFileName(answer->path)));
    });
}

void TResultsPage::Button3Click() {
    SettlePendingEdits();
    SaveChartPicture(services_, DBChart1, chartPictureFile_, tr("grafikon.png"));
}

void TResultsPage::Button4Click() {
    SettlePendingEdits();
    PrintChartPicture(services_, DBChart1, tr("Tavulin - grafikon"));
}

void TResultsPage::AppendResults(std::span<const double> milliseconds, RowKind kind,
                                 store::Onset onset, double uncertaintyMs, store::Device device) {
    // One timestamp for the whole batch.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<SessionRow> rows;
    rows.reserve(milliseconds.size());
    // Trial numbers continue from the points shown. For example, with 3 points shown and 2 times
    // imported, the rows get trials 3 and 4.
    for (const double ms : milliseconds) {
        SessionRow row;
        row.kind = kind;
        // Numbered after the points shown, as the series numbers values it is given.
        row.trial = Series0.PointCount() + int(rows.size());
        row.ms = ms;
        row.at = now;
        row.onset = onset;
        row.uncertaintyMs = uncertaintyMs;
        row.device = device;
        rows.push_back(row);
    }
    // Series0 is not touched here; the new points arrive only when the session notifies
    // SessionChanged.
    session_.Append(rows);
}

void TResultsPage::RecordResult(double milliseconds, store::Onset onset, double uncertaintyMs,
                                store::Device device) {
    // Stored to the even neighbour on an exact half, unlike the texts (234.5 shows as 235 and
    // is stored as 234); nearbyint does so in the default rounding mode.
    const double rounded = std::nearbyint(milliseconds);
    // An opened session or a calibration run takes no new trials: this one starts a session.
    if (!session_.TakesTrials())
        session_.StartNew();
    // A span of one element over the local rounded value, valid for the duration of the call.
    AppendResults({&rounded, 1}, RowKind::Measured, onset, uncertaintyMs, device);
}

void TResultsPage::RecordFalseStart(std::optional<double> milliseconds, store::Device device) {
    if (!session_.TakesTrials())
        session_.StartNew();
    SessionRow row;
    row.kind = RowKind::FalseStart;
    // The trial it cancelled: the one the next result takes.
    row.trial = Series0.PointCount();
    // A false start with no time is stored as NaN.
    row.ms = milliseconds.value_or(NAN);
    row.at = QDateTime::currentDateTimeUtc();
    row.device = device;
    session_.Append(row);
}

void TResultsPage::ShowUnkeptTimings(const CalibrationOutcome& o) {
    // The session is left untouched. ResultWritten's check against ResultCount keeps grid edits on
    // these points from reaching it, and CyclesWritten's check on IsCalibration does the same.
    for (TLineSeries* series : {&Series0, &Series1, &Series2})
        series->RemoveAllPoints();
    for (const CalibrationTiming& t : o.timings) {
        // X grows from 0 on the emptied series, so the list stays sorted.
        Series0.AddValue(t.queryPerformanceMs, {}, DefaultPointColor);
        Series1.AddValue(t.cyclesMs, {}, DefaultPointColor);
        // Series2 is flat at the run's sleep time, one point per timing, like the other two
        // series.
        Series2.AddValue(o.sleepMs, {}, DefaultPointColor);
    }
    // Both datasets are reopened so that DBGrid1 and page 4's grids show the new points.
    Reopen();
}

void TResultsPage::SettlePendingEdits() {
    // Posting hands the open cell editor's text to the record first.
    for (TSeriesDataSet* dataSet : {&Series0DataSet, &SeriesDataSet2})
        if (dataSet->Active())
            dataSet->CheckBrowseMode();
}

void TResultsPage::DropPendingEdits() {
    // Only DBGrid1's pending edit is dropped.
    DBGrid1->DropPendingEdit();
}

void TResultsPage::SetReadOnly(bool readOnly) {
    // Read-only blocks both ways of writing to the session from this page: the grid and the
    // navigator.
    DBGrid1->SetReadOnly(readOnly);
    DBNavigator1->setEnabled(!readOnly);
}

void TResultsPage::ResultWritten(const TDataSet::TRecordWrite& write) {
    const auto point = std::size_t(write.index);
    // The timings of a failed calibration run are shown but kept by no session.
    if (write.what != TDataSet::TRecordWrite::What::Inserted && point >= session_.ResultCount())
        return;
    const std::size_t row = session_.RowOfResult(point);
    const bool wasGridWriting = std::exchange(gridWriting_, true);
    // The scope guard restores the flag even if the session call throws. A write nested inside
    // another keeps it set.
    const auto restore = qScopeGuard([&] { gridWriting_ = wasGridWriting; });
    switch (write.what) {
    case TDataSet::TRecordWrite::What::Changed:
        // The series already holds the grid's new X and Y, so they are read back from the written
        // index.
        session_.Edit(row, Series0.XValues().ValueAt(write.index),
                      Series0.YValues().ValueAt(write.index));
        break;
    case TDataSet::TRecordWrite::What::Inserted: {
        SessionRow added;
        // A row added in the grid is stored as an entered result, stamped with the current time.
        added.kind = RowKind::Entered;
        added.trial = Series0.XValues().ValueAt(write.index);
        added.ms = Series0.YValues().ValueAt(write.index);
        added.at = QDateTime::currentDateTimeUtc();
        session_.Insert(row, added);
        break;
    }
    case TDataSet::TRecordWrite::What::Deleted:
        session_.Remove(row);
        break;
    }
}

void TResultsPage::CyclesWritten(const TDataSet::TRecordWrite& write) {
    // DBGrid2 edits the cycle-counter timings of a calibration run's iterations; its points
    // are the run's rows, one for one, until a point is added or deleted there.
    if (!session_.IsCalibration() || write.what != TDataSet::TRecordWrite::What::Changed ||
        Series1.PointCount() != int(session_.ResultCount()))
        return;
    const bool wasGridWriting = std::exchange(gridWriting_, true);
    const auto restore = qScopeGuard([&] { gridWriting_ = wasGridWriting; });
    session_.EditCycles(session_.RowOfResult(std::size_t(write.index)),
                        Series1.YValues().ValueAt(write.index));
}

void TResultsPage::SessionChanged(const session::RowChange& change) {
    // A grid has written its change into the series already.
    if (gridWriting_)
        return;
    const auto& rows = session_.Rows();
    switch (change.what) {
    case What::Inserted:
        // Only result rows in the inserted range become points; other kinds in the range are
        // skipped.
        for (std::size_t i = change.row; i < change.row + change.count; ++i)
            if (store::IsResult(rows[i].kind))
                Series0.AddPoint(rows[i].trial, rows[i].ms, {}, DefaultPointColor);
        break;
    case What::Changed:
        if (store::IsResult(rows[change.row].kind)) {
            // The point's index is the number of results ResultsBefore counts ahead of the row,
            // since Series0 holds results only.
            const int point = int(session_.ResultsBefore(change.row));
            Series0.XValues().SetValueAt(point, rows[change.row].trial);
            Series0.YValues().SetValueAt(point, rows[change.row].ms);
        }
        break;
    case What::Removed:
        // The row is already gone from Rows(), so the change itself says whether it was a result.
        if (change.result)
            Series0.DeletePoint(int(session_.ResultsBefore(change.row)));
        break;
    case What::Reset:
        Refill();
        // Refill reopens both datasets itself, so the Series0-only reopen below is skipped.
        return;
    }
    // Reopening gives the new points their record ids; the grids reload on the first record.
    Series0DataSet.Close();
    Series0DataSet.Open();
}

void TResultsPage::Refill() {
    for (TLineSeries* series : {&Series0, &Series1, &Series2})
        series->RemoveAllPoints();
    const bool calibration = session_.IsCalibration();
    // The sleep time comes from the session header; a missing or unreadable setting gives 0.
    const double sleep = store::SettingValue(session_.Header(), QStringLiteral("sleep")).toDouble();
    for (const SessionRow& row : session_.Rows()) {
        if (!store::IsResult(row.kind))
            continue;
        Series0.AddPoint(row.trial, row.ms, {}, DefaultPointColor);
        // Outside a calibration session, Series1 and Series2 stay empty.
        if (!calibration)
            continue;
        Series1.AddPoint(row.trial, row.cyclesMs, {}, DefaultPointColor);
        Series2.AddPoint(row.trial, sleep, {}, DefaultPointColor);
    }
    Reopen();
}

void TResultsPage::Reopen() {
    // Both datasets are reopened because Refill and ShowUnkeptTimings change all three series.
    Series0DataSet.Close();
    Series0DataSet.Open();
    SeriesDataSet2.Close();
    SeriesDataSet2.Open();
}
