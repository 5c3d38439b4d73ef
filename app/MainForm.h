#pragma once

#include "BarSeries.h"
#include "CalibrationPage.h"
#include "ChartWidget.h"
#include "CurrentSession.h"
#include "DataSource.h"
#include "FigureTexts.h"
#include "HistogramPage.h"
#include "LineSeries.h"
#include "Platform.h"
#include "ProcessorClock.h"
#include "ReactionPage.h"
#include "RememberedFile.h"
#include "ResultsPage.h"
#include "SeriesDataSet.h"
#include "Session.h"
#include "SessionFigures.h"
#include "SessionKeeper.h"
#include "frame/DBChart.h"
#include "tools/AxisLinesTool.h"

#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class AccessKeys;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QStatusBar;
class QTableWidget;
class QTimer;
class TButton;
class TDBGrid;
class TDBNavigator;
class TPanel;
class TSpinEdit;
class TWindowTimer;
class QComboBox;
namespace store {
class TServerLink;
}

// The program's one window: four tab pages, the reaction test on the first.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    TMainForm(platform::Services services, ProcessorClock& processorClock,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // Components, by their names.
    QTabWidget* PageControl1 = nullptr;
    TReactionPage* TabSheet1 = nullptr;
    TResultsPage* TabSheet2 = nullptr;
    THistogramPage* TabSheet3 = nullptr;
    TCalibrationPage* TabSheet4 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QStatusBar* MainStatusBar = nullptr;
    QLabel* MainStatusText = nullptr;
    // The right part of the status bar: whether the results are being kept.
    QLabel* StoreStatusText = nullptr;

    // Page 5: the kept sessions, of the station chosen (all when the first item is).
    QComboBox* StationFilter = nullptr;
    QTableWidget* SessionsGrid = nullptr;
    TButton* OpenSessionButton = nullptr;
    TButton* NewSessionButton = nullptr;
    TButton* ParticipantButton = nullptr;
    TButton* DeleteSessionButton = nullptr;
    TButton* DeleteParticipantButton = nullptr;
    TButton* ExportSessionsButton = nullptr;
    TButton* ImportSessionsButton = nullptr;
    TButton* SettingsButton = nullptr;

    // The stimulus timer of the reaction page.
    TWindowTimer* RTimer = nullptr;

    // Page 5: each session's median and mean over its start time. The chart's window goes
    // before the chart.
    TDBChart TrendChart;
    TLineSeries SeriesTrendMedian;
    TLineSeries SeriesTrendMean;
    std::unique_ptr<TChartWidget> TrendChartWidget;

    // Handlers of the sessions page.
    void OpenSessionClick();
    void NewSessionClick();
    void ParticipantClick();
    void DeleteSessionClick();
    void DeleteParticipantClick();
    void ExportSessionsClick();
    void ImportSessionsClick();
    void SettingsClick();

    // From now on every session is kept by `keeper`, which outlives the window.
    void KeepSessionsIn(store::TSessionKeeper& keeper);
    // A lab station: what the keeper stores is also sent to the lab server by `link`, which
    // outlives the window, and the sessions page lists every station's sessions.
    void SendSessionsTo(store::TServerLink& link);
    // What the window would write next waits in memory: tries the store again, as the
    // half-minute timer does.
    void RetryStore();
    void RetryServer();
    // Adds to the store's section of the status bar what waits for the lab server.
    void ShowServerStatus();
    // The sessions page's list: the local store's, and on a lab station the other stations'
    // as the server last listed them (with id 0).
    std::vector<store::SessionSummary> ListedSessions() const;
    // The session the results table shows, as kept (no uid while the table is empty).
    const store::Session& CurrentSession() const { return session_.Session(); }
    // The sessions list as shown on page 5, newest first; a lab station's is filled in again
    // when the server's list comes.
    void RefreshSessionsList();
    // The session the table shows is another station's: nothing here changes it.
    bool SessionReadOnly() const { return sessionReadOnly_; }
    // The trend chart follows the listed sessions of the participant selected (all without a
    // selection).
    void UpdateTrend();

    // The calibration run's thread still runs: no trial starts meanwhile.
    bool CalibrationRunning() const { return TabSheet4->CalibrationRunning(); }
    // The memo gets a line at its end, scrolled into view.
    void AppendMemoLine(const QString& line);
    // The status bar's one text.
    void SetStatusText(const QString& text);

private:
    void CreatePage5();
    void CreateTrendChart();
    void FormCreate();
    void FormDestroy();

    // The figures line follows the current session.
    void UpdateFigures();
    // The window's parts that follow a change of the session: the figures, the store's status.
    void SessionChanged(const session::RowChange& change);
    // Forgets the current session: the next row starts a new one.
    void StartNewSession();
    // Shows a kept session in the results views as it was left; another station's is shown
    // read-only.
    void ShowSession(const store::Session& session, bool readOnly = false);
    // The grids and navigators take edits unless the shown session is another station's.
    void SetSessionReadOnly(bool readOnly);
    void FillSessionsList();
    void FillStationFilter(const std::vector<store::SessionSummary>& list);
    void RequestServerSessions();
    // Another station's session is shown read-only when the server has sent it.
    void OpenServerSession(const QString& uid);
    void ShowServerSession(const std::vector<store::Session>& sessions);
    // With other stations' sessions among `chosen`, asks the server for them and writes the
    // file when they come; false when there are none.
    bool ExportFromServer(const std::vector<store::SessionSummary>& chosen, const QString& path);
    void FinishExport(const std::vector<store::Session>& loaded);
    void WriteExport(const std::vector<store::Session>& sessions, const QString& path);
    void UpdateStoreStatus();
    // The open store, or an error saying why there is none.
    store::TResultsStore& RequireStore();
    // The listed sessions of the rows selected on page 5, in their order.
    std::vector<store::SessionSummary> SelectedSummaries() const;
    // The ids of this station's sessions among them.
    std::vector<std::int64_t> SelectedSessionIds() const;
    // Deletes the sessions from the store, and from the table when it shows one of them.
    void DeleteKeptSessions(store::TResultsStore& store, std::span<const std::int64_t> ids);
    QString Station() const;
    // What the user typed into a grid and has not confirmed yet is posted before an action
    // reads or replaces the results. A text the grid refuses raises EAbort: the grid shows why
    // and keeps the text in its cell, and the action stops.
    void SettlePendingEdits();
    // Drops an unconfirmed edit, for a result that must be recorded whatever was typed.
    void DropPendingEdits();
    // Before a result is recorded: an unconfirmed edit the grid refuses is dropped.
    void SettleOrDropPendingEdits();

protected:
    // Closing posts a pending edit first; a refused one asks before it is lost.
    void closeEvent(QCloseEvent* event) override;

private:
    platform::Services services_;
    ProcessorClock& processorClock_;
    AccessKeys* accessKeys_ = nullptr;

    // Where the file dialogs start; each remembers the last file picked.
    RememberedFile sessionsFile_;

    // Sessions: without a keeper of the program's, nothing is kept beyond the window.
    store::TSessionKeeper noStore_;
    store::TSessionKeeper* keeper_ = &noStore_;
    session::TCurrentSession session_;
    QTimer* storeRetry_ = nullptr;
    store::TServerLink* link_ = nullptr;
    bool sessionReadOnly_ = false;
    struct PendingExport {
        QString path;
        std::vector<store::SessionSummary> listed;
    };
    std::optional<PendingExport> pendingExport_;
    // The sessions in the rows of SessionsGrid.
    std::vector<store::SessionSummary> listedSummaries_;
};
