// The session behind the results table: the grids' writes become changes of the current
// session, which writes them through to the store, and the results views follow its changes.
#include "Button.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "ErrorText.h"
#include "Guarded.h"
#include "MainForm.h"
#include "StoreError.h"

#include <QDateTime>
#include <QLabel>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

using store::RowKind;
using store::SessionKind;
using store::SessionRow;
using What = session::RowChange::What;

QString TMainForm::Station() const {
    const QString station = services_.settings.Value(platform::SettingKeys::Station);
    return station.isEmpty() ? QSysInfo::machineHostName() : station;
}

void TMainForm::KeepSessionsIn(store::TSessionKeeper& keeper) {
    keeper_ = &keeper;
    session_.KeepIn(keeper);
    keeper_->OnNotice = [this](const store::StoreMessage& notice) {
        services_.errors.Show(MessageText(notice));
    };
    keeper_->OnStateChange = [this] { UpdateStoreStatus(); };
    // Opened now, so that what opening found is said at start.
    keeper_->Retry();
    storeRetry_->start();
    UpdateStoreStatus();
}

void TMainForm::RetryStore() {
    keeper_->Retry();
    RetryServer();
    UpdateStoreStatus();
}

void TMainForm::UpdateStoreStatus() {
    if (!keeper_->HasStore()) {
        StoreStatusText->setText(tr("Rezultati se ne čuvaju"));
        StoreStatusText->setToolTip(tr("Program je pokrenut bez baze rezultata."));
    } else if (keeper_->Problem().IsEmpty()) {
        StoreStatusText->setText(tr("Rezultati se čuvaju"));
        StoreStatusText->setToolTip(keeper_->Store() ? keeper_->Store()->Path() : QString());
    } else {
        StoreStatusText->setText(tr("Rezultati se ne čuvaju"));
        StoreStatusText->setToolTip(MessageText(keeper_->Problem()));
    }
    ShowServerStatus();
}

void TMainForm::ResultWritten(const TDataSet::TRecordWrite& write) {
    const auto point = std::size_t(write.index);
    // The timings of a failed calibration run are shown but kept by no session.
    if (write.what != TDataSet::TRecordWrite::What::Inserted && point >= session_.ResultCount())
        return;
    const std::size_t row = session_.RowOfResult(point);
    const bool wasGridWriting = std::exchange(gridWriting_, true);
    const auto restore = qScopeGuard([&] { gridWriting_ = wasGridWriting; });
    switch (write.what) {
    case TDataSet::TRecordWrite::What::Changed:
        session_.Edit(row, Series0.XValues().ValueAt(write.index),
                      Series0.YValues().ValueAt(write.index));
        break;
    case TDataSet::TRecordWrite::What::Inserted: {
        SessionRow added;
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

void TMainForm::CyclesWritten(const TDataSet::TRecordWrite& write) {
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

void TMainForm::SessionChanged(const session::RowChange& change) {
    // A grid has written its change into the series already; an open, a new session and a
    // calibration run fill the series themselves.
    if (!gridWriting_ && change.what != What::Reset) {
        const auto& rows = session_.Rows();
        switch (change.what) {
        case What::Inserted:
            for (std::size_t i = change.row; i < change.row + change.count; ++i)
                if (store::IsResult(rows[i].kind))
                    Series0.AddPoint(rows[i].trial, rows[i].ms, {}, DefaultPointColor);
            break;
        case What::Changed:
            if (store::IsResult(rows[change.row].kind)) {
                const int point = int(session_.ResultsBefore(change.row));
                Series0.XValues().SetValueAt(point, rows[change.row].trial);
                Series0.YValues().SetValueAt(point, rows[change.row].ms);
            }
            break;
        case What::Removed:
            if (change.result)
                Series0.DeletePoint(int(session_.ResultsBefore(change.row)));
            break;
        case What::Reset:
            break;
        }
        // Reopening gives the new points their record ids; the grids reload on the first record.
        Series0DataSet.Close();
        Series0DataSet.Open();
    }
    if (!session_.ReadOnly())
        SetSessionReadOnly(false);
    UpdateStoreStatus();
    UpdateFigures();
}

void TMainForm::AppendResults(std::span<const double> milliseconds, RowKind kind,
                              store::Onset onset, double uncertaintyMs, store::Device device) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<SessionRow> rows;
    rows.reserve(milliseconds.size());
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
    session_.Append(rows);
}

void TMainForm::StartNewSession() {
    for (int i = 0; i < 3; ++i)
        DBChart1.Series(i).RemoveAllPoints();
    Series0DataSet.Close();
    Series0DataSet.Open();
    SeriesDataSet2.Close();
    SeriesDataSet2.Open();
    calibrationPoints_.clear();
    session_.StartNew();
    SetSessionReadOnly(false);
}

void TMainForm::SetSessionReadOnly(bool readOnly) {
    if (readOnly == sessionReadOnly_)
        return;
    sessionReadOnly_ = readOnly;
    for (TDBGrid* grid : {DBGrid1, DBGrid2, DBGrid3})
        grid->SetReadOnly(readOnly);
    for (TDBNavigator* navigator : {DBNavigator1, DBNavigatorKalib})
        navigator->setEnabled(!readOnly);
    if (!readOnly)
        return;
    const QString text = tr("Sesija stanice %1 je samo za čitanje: menja je "
                            "samo ta stanica. Kreni počinje novu sesiju.")
                             .arg(session_.Header().station);
    SetStatusText(text);
    AppendMemoLine(text);
}

void TMainForm::KeepCalibrationRun(const QString& settings) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const int n = Series0.PointCount();
    const double sleep = Series2.PointCount() ? Series2.YValues().ValueAt(0) : 0;
    std::vector<SessionRow> rows;
    for (int i = 0; i < n; ++i) {
        SessionRow row;
        row.kind = RowKind::Calibration;
        row.trial = Series0.XValues().ValueAt(i);
        row.ms = Series0.YValues().ValueAt(i);
        row.at = now;
        if (i < Series1.PointCount())
            row.cyclesMs = Series1.YValues().ValueAt(i);
        if (i < Series3.PointCount())
            row.reportedClockMs = Series3.YValues().ValueAt(i) + sleep;
        rows.push_back(row);
    }
    session_.KeepCalibrationRun(settings, std::move(rows));
}

void TMainForm::ShowSession(const store::Session& session, bool readOnly) {
    StartNewSession();
    for (int i = 0; i < 3; ++i)
        DBChart3.Series(i).RemoveAllPoints();
    const bool calibration = session.header.kind == SessionKind::Calibration;
    const double sleep = store::SettingValue(session.header, QStringLiteral("sleep")).toDouble();
    for (const SessionRow& row : session.rows) {
        if (row.kind == RowKind::FalseStart)
            continue;
        Series0.AddPoint(row.trial, row.ms, {}, DefaultPointColor);
        if (!calibration)
            continue;
        calibrationPoints_.emplace_back(row.trial, row.ms);
        Series1.AddPoint(row.trial, row.cyclesMs, {}, DefaultPointColor);
        Series2.AddPoint(row.trial, sleep, {}, DefaultPointColor);
        SeriesQueryPerformance.AddPoint(row.trial, row.ms - sleep, {}, DefaultPointColor);
        SeriesRDTSC.AddPoint(row.trial, row.cyclesMs - sleep, {}, DefaultPointColor);
        Series3.AddPoint(row.trial, row.reportedClockMs - sleep, {}, DefaultPointColor);
    }
    std::sort(calibrationPoints_.begin(), calibrationPoints_.end());
    Series0DataSet.Close();
    Series0DataSet.Open();
    SeriesDataSet2.Close();
    SeriesDataSet2.Open();
    session_.Open(session, readOnly);
    SetSessionReadOnly(readOnly);
    if (calibration) {
        // The read-only notice stays in the status bar; the run's status is in the list.
        if (!readOnly)
            SetStatusText(store::SettingValue(session.header, QStringLiteral("status")));
        PageControl1->setCurrentWidget(TabSheet4);
    } else {
        PageControl1->setCurrentWidget(TabSheet2);
    }
}

void TMainForm::RecordResult(double milliseconds, store::Onset onset, double uncertaintyMs,
                             store::Device device) {
    // Stored to the even neighbour on an exact half, unlike the texts (234.5 shows as 235 and
    // is stored as 234); nearbyint does so in the default rounding mode.
    const double rounded = std::nearbyint(milliseconds);
    // The result is kept whatever was typed into a grid: an edit the grid refuses is dropped.
    if (!Guarded(services_.errors, [this] { SettlePendingEdits(); }))
        DropPendingEdits();
    // An opened session or a calibration run takes no new trials: this one starts a session.
    if (!session_.TakesTrials())
        StartNewSession();
    AppendResults({&rounded, 1}, store::RowKind::Measured, onset, uncertaintyMs, device);
}

void TMainForm::RecordFalseStart(std::optional<double> milliseconds, store::Device device) {
    if (!session_.TakesTrials())
        StartNewSession();
    SessionRow row;
    row.kind = RowKind::FalseStart;
    // The trial it cancelled: the one the next result takes.
    row.trial = Series0.PointCount();
    row.ms = milliseconds.value_or(NAN);
    row.at = QDateTime::currentDateTimeUtc();
    row.device = device;
    session_.Append(row);
}
