#pragma once

#include "CalibrationRun.h"
#include "ChartWidget.h"
#include "CurrentSession.h"
#include "DataSource.h"
#include "LineSeries.h"
#include "Platform.h"
#include "ProcessorClock.h"
#include "frame/DBChart.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class TButton;
class TDBGrid;
class TDBNavigator;
class TSpinEdit;

// Page 4: the timer calibration. A run goes on a thread of its own while the window answers;
// a finished run becomes a session of its own, which this page's chart shows (as the results
// page shows its timings) whenever the session is opened again.
class TCalibrationPage : public QWidget {
    Q_OBJECT
public:
    // The grids show the results (`results`, over Series0) and the cycle-counter timings
    // (`cycles`, over Series1), which the results page keeps. Made inside `parent`, so that its
    // widgets take the window's font from the start.
    TCalibrationPage(platform::Services services, ProcessorClock& processorClock,
                     session::TCurrentSession& session, TDataSource& results, TDataSource& cycles,
                     QWidget* parent);
    ~TCalibrationPage() override;

    QLabel* LabelSleep = nullptr;
    QLabel* LabelIteracije = nullptr;
    TButton* ButtonIzmeri = nullptr;
    TSpinEdit* SpinEditSleep = nullptr;
    TSpinEdit* SpinEditIter = nullptr;
    TDBGrid* DBGrid2 = nullptr;
    TDBNavigator* DBNavigatorKalib = nullptr;
    TDBGrid* DBGrid3 = nullptr;

    // The chart and its series in form order; the chart's window goes before the chart.
    TDBChart DBChart3;
    TLineSeries SeriesQueryPerformance;
    TLineSeries SeriesRDTSC;
    TLineSeries Series3;
    std::unique_ptr<TChartWidget> DBChart3Widget;

    void ButtonIzmeriClick();

    // Before a run: posts what is typed into a grid (raising when the grid refuses it).
    std::function<void()> SettleEdits;
    // Every result shown is kept in the store: a replaced one stays in its session.
    std::function<bool()> ResultsKept;
    std::function<void(const QString&)> OnLog;
    std::function<void(const QString&)> OnStatus;
    // A run starts (true) or has ended, finished, failed or cancelled (false).
    std::function<void(bool running)> OnRunning;
    // A failed run's timings, shown as it left them and kept by no session.
    std::function<void(const CalibrationOutcome&)> OnUnkeptTimings;

    // The run's thread still runs: no trial starts meanwhile.
    bool CalibrationRunning() const;
    // Stops a run at once, keeping nothing of it, and waits for its thread.
    void CancelRun();
    void DropPendingEdits();
    void SetReadOnly(bool readOnly);

private:
    void EndCalibration();
    void Finished(const CalibrationOutcome& outcome);
    void Failed(const CalibrationOutcome& outcome, std::exception_ptr error);
    void SessionChanged(const session::RowChange& change);
    // The chart's series hold the timings of the session, when it is a calibration run.
    void Refill();

    platform::Services services_;
    ProcessorClock& processorClock_;
    session::TCurrentSession& session_;
    std::unique_ptr<TCalibrationRun> calibration_;
    // The table holds nothing but a calibration run's values, some perhaps deleted: a run
    // replaces them without asking. Follows the session's changes.
    bool onlyCalibration_ = true;
};
