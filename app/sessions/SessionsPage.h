#pragma once

#include "ChartWidget.h"
#include "CurrentSession.h"
#include "LineSeries.h"
#include "Platform.h"
#include "RememberedFile.h"
#include "SessionKeeper.h"
#include "frame/DBChart.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QComboBox;
class QTableWidget;
class TButton;
namespace store {
class TServerLink;
}

// The name this station gives its sessions: the one set, or the machine's.
QString StationName(const platform::Settings& settings);

// Page 5: the kept sessions, of the station chosen (all when the first item is), with each
// session's median and mean over its start time; opens, starts, labels, deletes, exports and
// imports sessions, and edits the settings.
class TSessionsPage : public QWidget {
    Q_OBJECT
public:
    // Made inside `parent`, so that its widgets take the window's font from the start.
    TSessionsPage(platform::Services services, session::TCurrentSession& session, QWidget* parent);
    ~TSessionsPage() override;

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

    // The chart and its series; the chart's window goes before the chart.
    TDBChart TrendChart;
    TLineSeries SeriesTrendMedian;
    TLineSeries SeriesTrendMean;
    std::unique_ptr<TChartWidget> TrendChartWidget;

    void OpenSessionClick();
    void NewSessionClick();
    void ParticipantClick();
    void DeleteSessionClick();
    void DeleteParticipantClick();
    void ExportSessionsClick();
    void ImportSessionsClick();
    void SettingsClick();

    // Before a session is opened, started or labelled: posts what is typed into a grid
    // (raising when the grid refuses it).
    std::function<void()> SettleEdits;
    // A kept session to be shown as it was left; another station's read-only.
    std::function<void(const store::Session& session, bool readOnly)> OnOpen;
    // The current session is forgotten: the next row starts a new one.
    std::function<void()> OnNewSession;
    std::function<void(const QString&)> OnLog;
    // The current session's label was changed in the store.
    std::function<void()> OnRelabelled;
    // The settings were changed.
    std::function<void()> OnSettingsChanged;

    // The sessions are kept by `keeper` from now on.
    void UseKeeper(store::TSessionKeeper& keeper) { keeper_ = &keeper; }
    // A lab station: the list holds every station's sessions, as `link` (which outlives the
    // page) last listed them, and another station's session is read from the server.
    void UseLink(store::TServerLink& link);

    // The list as shown, newest first; a lab station's is filled in again when the server's
    // list comes.
    void RefreshSessionsList();
    // The local store's sessions, and on a lab station the other stations' as the server last
    // listed them (with id 0).
    std::vector<store::SessionSummary> ListedSessions() const;
    // The trend chart follows the listed sessions of the participant selected (all without a
    // selection).
    void UpdateTrend();

private:
    void CreateTrendChart();
    void FillSessionsList();
    // The shown session's row in bold, the others as they are.
    void MarkCurrentSession();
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
    // The open store, or an error saying why there is none.
    store::TResultsStore& RequireStore();
    // The listed sessions of the rows selected, in their order.
    std::vector<store::SessionSummary> SelectedSummaries() const;
    // The ids of this station's sessions among them.
    std::vector<std::int64_t> SelectedSessionIds() const;
    // Deletes the sessions from the store, and from the table when it shows one of them.
    void DeleteKeptSessions(store::TResultsStore& store, std::span<const std::int64_t> ids);
    void Settle();

    platform::Services services_;
    session::TCurrentSession& session_;
    // Without a keeper of the program's, nothing is kept beyond the window.
    store::TSessionKeeper noStore_;
    store::TSessionKeeper* keeper_ = &noStore_;
    store::TServerLink* link_ = nullptr;
    RememberedFile sessionsFile_;
    struct PendingExport {
        QString path;
        std::vector<store::SessionSummary> listed;
    };
    std::optional<PendingExport> pendingExport_;
    // The sessions in the rows of SessionsGrid.
    std::vector<store::SessionSummary> listedSummaries_;
};
