#pragma once

#include "CalibrationRun.h"
#include "ChartWidget.h"
#include "CurrentSession.h"
#include "DataSource.h"
#include "LineSeries.h"
#include "Platform.h"
#include "RememberedFile.h"
#include "SeriesDataSet.h"
#include "frame/DBChart.h"

#include <QWidget>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class TButton;
class TDBGrid;
class TDBNavigator;

// Page 2: the results table and chart, a view of the current session. The session's changes
// reach Series0 (and, for a calibration run, Series1 and Series2) as the changes they are; a
// reset fills them anew from its rows. What the grids post, insert or delete goes to the session
// as that change of its row. The datasets over the series are also shown by page 4.
class TResultsPage : public QWidget {
    Q_OBJECT
public:
    // Made inside `parent`, so that its widgets take the window's font from the start.
    TResultsPage(platform::Services services, session::TCurrentSession& session, QWidget* parent);
    ~TResultsPage() override;

    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TButton* Button4 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;

    // The chart and its series in form order: the series join the chart in this order. Declared
    // before the datasets, which listen to the chart and must go first.
    TDBChart DBChart1;
    TLineSeries Series0;
    TLineSeries Series1;
    TLineSeries Series2;
    // The results as records: Series0 for DBGrid1 and page 4's DBGrid3 and both navigators,
    // Series1 for page 4's DBGrid2.
    TSeriesDataSet Series0DataSet;
    TSeriesDataSet SeriesDataSet2;
    TDataSource Series0DataSource;
    TDataSource DataSource2;
    // Declared after the chart, so that it goes before the chart it refers to.
    std::unique_ptr<TChartWidget> DBChart1Widget;

    // Save and import the results, save and print the chart.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    // A line for the log.
    std::function<void(const QString&)> OnLog;

    // Results join the session after the ones shown; measured ones with their onset,
    // uncertainty and the device that answered.
    void AppendResults(std::span<const double> milliseconds, store::RowKind kind,
                       store::Onset onset = store::Onset::None, double uncertaintyMs = NAN,
                       store::Device device = store::Device::None);
    // A measured time, kept as the next result; after an opened session or a calibration run
    // it starts a new session.
    void RecordResult(double milliseconds, store::Onset onset, double uncertaintyMs,
                      store::Device device);
    // A press before the stimulus, kept with the trial it cancelled and what pressed.
    void RecordFalseStart(std::optional<double> milliseconds, store::Device device);
    // Timings of a run that failed: shown as it left them, kept by no session.
    void ShowUnkeptTimings(const CalibrationOutcome& outcome);

    // What the user typed into a grid and has not confirmed yet is posted before an action
    // reads or replaces the results. A text the grid refuses raises EAbort: the grid shows why
    // and keeps the text in its cell, and the action stops.
    void SettlePendingEdits();
    void DropPendingEdits();
    void SetReadOnly(bool readOnly);

private:
    void ResultWritten(const TDataSet::TRecordWrite& write);
    void CyclesWritten(const TDataSet::TRecordWrite& write);
    void SessionChanged(const session::RowChange& change);
    // The series hold the session's rows, as a reset has them.
    void Refill();
    // Reopened, the datasets rebuild their records from the series, so the grids show them.
    void Reopen();

    platform::Services services_;
    session::TCurrentSession& session_;
    // A grid has already written the change the session is told: the series shows it.
    bool gridWriting_ = false;
    RememberedFile resultsFile_;
    RememberedFile chartPictureFile_;
};
