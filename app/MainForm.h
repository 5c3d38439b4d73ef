#pragma once

#include "CalibrationPage.h"
#include "CurrentSession.h"
#include "HistogramPage.h"
#include "Platform.h"
#include "ProcessorClock.h"
#include "ReactionPage.h"
#include "ResultsPage.h"
#include "SessionKeeper.h"
#include "SessionsPage.h"

#include <QMainWindow>

class AccessKeys;
class QLabel;
class QTabWidget;
class QStatusBar;
class QTimer;
class TWindowTimer;
namespace store {
class TServerLink;
}

// The program's one window: it builds the five tab pages, the status bar and the stimulus
// timer, and wires them to the current session and to each other.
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
    TSessionsPage* TabSheet5 = nullptr;
    QStatusBar* MainStatusBar = nullptr;
    QLabel* MainStatusText = nullptr;
    // The right part of the status bar: whether the results are being kept.
    QLabel* StoreStatusText = nullptr;

    // The stimulus timer of the reaction page.
    TWindowTimer* RTimer = nullptr;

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
    // The session the results table shows, as kept (no uid while the table is empty).
    const store::Session& CurrentSession() const { return session_.Session(); }
    // The session the table shows is another station's: nothing here changes it.
    bool SessionReadOnly() const { return sessionReadOnly_; }

    // The calibration run's thread still runs: no trial starts meanwhile.
    bool CalibrationRunning() const { return TabSheet4->CalibrationRunning(); }
    // The memo gets a line at its end, scrolled into view.
    void AppendMemoLine(const QString& line);
    // The status bar's one text.
    void SetStatusText(const QString& text);

private:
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
    void UpdateStoreStatus();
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

    // Sessions: without a keeper of the program's, nothing is kept beyond the window.
    store::TSessionKeeper noStore_;
    store::TSessionKeeper* keeper_ = &noStore_;
    session::TCurrentSession session_;
    QTimer* storeRetry_ = nullptr;
    store::TServerLink* link_ = nullptr;
    bool sessionReadOnly_ = false;
};
