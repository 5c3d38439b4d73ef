/*
 * Shows the kept sessions in a table filtered by station, with a trend chart of each reaction
 * session's median and mean over its start time, and wires the page's buttons to their handlers.
 * FillSessionsList rebuilds the rows from ListedSessions, which merges the local store's summaries
 * with the server link's last list. listedSummaries_ holds those summaries in row order, and the
 * selection, the trend and the bold marking all read it. On a lab station UseLink connects the
 * link's signals, so lists and loaded sessions arrive later; each load carries a tag that routes
 * the answer to ShowServerSession or FinishExport. Rows with id 0 are other stations' sessions,
 * known only from the server's list.
 */
#include "SessionsPage.h"

#include "Anchors.h"
#include "Button.h"
#include "ErrorText.h"
#include "Guarded.h"
#include "NumberText.h"
#include "PageParts.h"
#include "ServerLink.h"
#include "StoreError.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QSysInfo>
#include <QTableWidget>
#include <algorithm>
#include <charconv>
#include <map>
#include <set>

using namespace PageParts;
using store::SessionKind;
using store::SessionSummary;

namespace {

// What the link's loaded sessions are for.
enum LoadFor { LoadForOpening = 1, LoadForExport = 2 };

// Any kind other than Calibration gets the second caption.
QString KindCaption(SessionKind kind) {
    return kind == SessionKind::Calibration
               ? QCoreApplication::translate("TSessionsPage", "kalibracija")
               : QCoreApplication::translate("TSessionsPage", "merenje");
}

// The list's columns from the mean on.
constexpr int FirstFigureColumn = 5;

// Millisecond figures, formatted by FormatFixed with one digit after the decimal point.
QString Ms(double v) {
    return FormatFixed(v, 1);
}

// The bottom axis runs in whole seconds since the epoch, labelled as local dates and times.
double SecondsOf(const QDateTime& t) {
    // toSecsSinceEpoch drops the milliseconds, so two sessions begun in the same second share an x
    // value.
    return double(t.toSecsSinceEpoch());
}

} // namespace

// An empty Station setting falls back to the machine's host name.
QString StationName(const platform::Settings& settings) {
    const QString station = settings.Value(platform::SettingKeys::Station);
    return station.isEmpty() ? QSysInfo::machineHostName() : station;
}

TSessionsPage::TSessionsPage(platform::Services services, session::TCurrentSession& session,
                             QWidget* parent)
    : QWidget(parent), services_(services), session_(session) {
    resize(DesignSize);
    // Runs before SessionsGrid exists. UpdateTrend skips reading the selection while the grid
    // pointer is null, so the first trend covers all participants.
    CreateTrendChart();
    auto* anchors = new AnchorLayout(this, DesignSize);
    auto* stationLabel = CreateLabel("StationFilterLabel", tr("Stanica:"), this);
    anchors->Place(stationLabel, QRect(16, 14, 52, 22), akLeft | akTop);
    StationFilter = new QComboBox(this);
    StationFilter->setObjectName(QStringLiteral("StationFilter"));
    // The first item's data is an empty string, which FillSessionsList reads as no station filter.
    StationFilter->addItem(tr("Sve stanice"), QString());
    stationLabel->setBuddy(StationFilter);
    anchors->Place(StationFilter, QRect(70, 14, 180, 22), akLeft | akTop);
    // Changing the chosen station rebuilds the list, with the handler run through Guarded and the
    // page's error service.
    connect(StationFilter, &QComboBox::currentIndexChanged, this,
            [this] { Guarded(services_.errors, [this] { FillSessionsList(); }); });
    // Ten columns, one for each of the ten cells that FillSessionsList builds per row.
    SessionsGrid = new QTableWidget(0, 10, this);
    SessionsGrid->setObjectName(QStringLiteral("SessionsGrid"));
    SessionsGrid->setHorizontalHeaderLabels(
        {tr("Datum i vreme"), tr("Stanica"), tr("Učesnik"), tr("Vrsta"), tr("Broj"),
         tr("Srednje [ms]"), tr("Medijana"), tr("SD"), tr("Najbrže"), tr("Najsporije")});
    SessionsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SessionsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be chosen at once; SelectedSummaries and UpdateTrend read every selected
    // row.
    SessionsGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SessionsGrid->verticalHeader()->hide();
    SessionsGrid->setWordWrap(false);
    SessionsGrid->verticalHeader()->setDefaultSectionSize(20);
    SessionsGrid->horizontalHeader()->setMinimumSectionSize(40);
    // Every column in view at the designed size, the list's width shared by what each holds.
    const int widths[] = {122, 80, 92, 72, 48, 74, 64, 56, 62};
    // Nine widths for ten columns: the last column takes the remaining width through
    // setStretchLastSection.
    for (int c = 0; c < int(std::size(widths)); ++c)
        SessionsGrid->setColumnWidth(c, widths[c]);
    SessionsGrid->horizontalHeader()->setStretchLastSection(true);
    anchors->Place(SessionsGrid, QRect(16, 42, 774, 114), akLeft | akTop | akRight);
    TrendChartWidget = CreateChartWidget(TrendChart, "TrendChart", this);
    anchors->Place(TrendChartWidget.get(), QRect(16, 162, 774, 159),
                   akLeft | akTop | akRight | akBottom);
    // Each selection change redraws the trend for the participant of the selected rows.
    connect(SessionsGrid, &QTableWidget::itemSelectionChanged, this,
            [this] { Guarded(services_.errors, [this] { UpdateTrend(); }); });
    // The row of the session the table shows is marked as the shown session changes.
    session_.Listen([this](const session::RowChange& change) {
        // Only a Reset change re-marks the rows; other row changes leave the bold row as it is.
        if (change.what == session::RowChange::What::Reset)
            MarkCurrentSession();
    });
    // A double-click opens the session the same way the Open button does.
    connect(SessionsGrid, &QTableWidget::cellDoubleClicked, this,
            [this] { Guarded(services_.errors, [this] { OpenSessionClick(); }); });

    // Eight buttons in one row under the list, the way the other pages place theirs.
    const struct {
        TButton** button;
        const char* name;
        QString caption;
        void (TSessionsPage::*handler)();
        int width;
    } buttons[] = {
        {&OpenSessionButton, "OpenSessionButton", tr("Otvori sesiju"),
         &TSessionsPage::OpenSessionClick, 90},
        {&NewSessionButton, "NewSessionButton", tr("Nova sesija"), &TSessionsPage::NewSessionClick,
         90},
        {&ParticipantButton, "ParticipantButton", tr("Učesnik..."),
         &TSessionsPage::ParticipantClick, 90},
        {&DeleteSessionButton, "DeleteSessionButton", tr("Obriši sesiju"),
         &TSessionsPage::DeleteSessionClick, 90},
        {&DeleteParticipantButton, "DeleteParticipantButton", tr("Obriši učesnika"),
         &TSessionsPage::DeleteParticipantClick, 100},
        {&ExportSessionsButton, "ExportSessionsButton", tr("Izvezi sesije"),
         &TSessionsPage::ExportSessionsClick, 90},
        {&ImportSessionsButton, "ImportSessionsButton", tr("Uvezi sesije"),
         &TSessionsPage::ImportSessionsClick, 90},
        {&SettingsButton, "SettingsButton", tr("Podešavanja"), &TSessionsPage::SettingsClick, 90},
    };
    // Buttons run left to right from x 16 with a 6-pixel gap: 16, 112, 208, 304, then the 100-wide
    // one at 400, then 506, 602 and 698. They are anchored to the bottom so they stay under the
    // list as the page resizes.
    int left = 16;
    for (const auto& b : buttons) {
        *b.button = CreateButton(b.name, b.caption, this);
        anchors->Place(*b.button, QRect(left, 336, b.width, 25), akLeft | akBottom);
        // The member pointer is captured by value, so each button calls its own handler through
        // ConnectClick with the error service.
        ConnectClick(*b.button, services_.errors, [this, h = b.handler] { (this->*h)(); });
        left += b.width + 6;
    }
}

TSessionsPage::~TSessionsPage() = default;

void TSessionsPage::UseLink(store::TServerLink& link) {
    // From here on, FillStationFilter, ListedSessions and RequestServerSessions treat the page as
    // a lab station.
    link_ = &link;
    connect(link_, &store::TServerLink::SessionsListed, this,
            [this] { Guarded(services_.errors, [this] { FillSessionsList(); }); });
    connect(link_, &store::TServerLink::SessionsLoaded, this, [this](int tag) {
        Guarded(services_.errors, [&] {
            // Loaded holds the sessions of the last load. The tag given to LoadSessions decides
            // where they go, and any other tag is ignored.
            const std::vector<store::Session>& sessions = link_->Loaded();
            if (tag == LoadForOpening)
                ShowServerSession(sessions);
            else if (tag == LoadForExport)
                FinishExport(sessions);
        });
    });
}

void TSessionsPage::CreateTrendChart() {
    TrendChart.SetSize(774, 159);
    TrendChart.SetColor(clWhite);
    TrendChart.SetBevelOuter(bvNone);
    TrendChart.SetBevelInner(bvNone);
    TrendChart.SetView3D(false);
    TrendChart.Title().Font().SetColor(clBlack);
    TrendChart.LeftAxis()->Title().SetCaption("ms");
    TChartAxis& bottom = *TrendChart.BottomAxis();
    // Whole seconds, so that a label's text reads back as the number it stands for.
    bottom.SetAxisValuesFormat("0");
    // Rewrites only bottom-axis labels that parse fully as whole numbers; labels on other axes and
    // any other text stay as the chart made them.
    TrendChart.OnGetAxisLabel = [this](const TChartAxis& axis, TChartSeries*, int,
                                       std::string& text) {
        if (&axis != TrendChart.BottomAxis())
            return;
        long long seconds = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // The whole text must parse, so a label such as "12.5" keeps its text.
        if (error != std::errc() || end != text.data() + text.size())
            return;
        // As fine as the shown span needs: seconds within two hours, days beyond two days.
        const double span = axis.Maximum() - axis.Minimum();
        // For example, a span of 5000 seconds (under 7200) gives HH:mm:ss, a span of 100000
        // seconds (under 172800) gives dd.MM. HH:mm, and a week shows only the date.
        const QString format = span < 2 * 3600    ? QStringLiteral("HH:mm:ss")
                               : span < 2 * 86400 ? QStringLiteral("dd.MM. HH:mm")
                                                  : QStringLiteral("dd.MM.yyyy.");
        // The label's seconds are taken as counted from the epoch and shown in local time,
        // matching SecondsOf.
        text = QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().toString(format).toStdString();
    };
    TrendChart.Legend().SetAlignment(laBottom);
    SeriesTrendMedian.SetName("SeriesTrendMedian");
    SeriesTrendMedian.SetTitle(tr("Medijana").toStdString());
    SeriesTrendMedian.SetSeriesColor(clRed);
    SeriesTrendMean.SetName("SeriesTrendMean");
    SeriesTrendMean.SetTitle(tr("Srednje").toStdString());
    SeriesTrendMean.SetSeriesColor(clBlue);
    // Point marks are hidden on both series before they are added to the chart.
    for (TLineSeries* series : {&SeriesTrendMedian, &SeriesTrendMean}) {
        series->Marks().SetVisible(false);
        TrendChart.AddSeries(*series);
    }
    UpdateTrend();
}

// Collects the participants of the selected rows. With exactly one, only that participant's
// sessions are plotted; with none or several, every listed reaction session is. For example, two
// selected rows of participant A plot only A's sessions, while rows of A and B plot everyone's.
void TSessionsPage::UpdateTrend() {
    // The participant of the selected sessions, when they share one.
    std::set<QString> participants;
    // SessionsGrid is still null while the constructor's CreateTrendChart runs. Selected rows
    // beyond listedSummaries_ are skipped.
    if (SessionsGrid)
        for (const QModelIndex& index : SessionsGrid->selectionModel()->selectedRows())
            if (std::size_t(index.row()) < listedSummaries_.size())
                participants.insert(listedSummaries_[std::size_t(index.row())].header.participant);
    const bool one = participants.size() == 1;
    // The one participant may be the empty string. It still filters, to the sessions without a
    // participant, and the title says so.
    const QString participant = one ? *participants.begin() : QString();

    SeriesTrendMedian.RemoveAllPoints();
    SeriesTrendMean.RemoveAllPoints();
    // The list is newest first: read backwards, the points go in the order the sessions began.
    for (auto s = listedSummaries_.rbegin(); s != listedSummaries_.rend(); ++s) {
        // Only reaction sessions with at least one counted figure give a point.
        if (s->header.kind != SessionKind::Reaction || s->figures.count == 0 ||
            (one && s->header.participant != participant))
            continue;
        const double x = SecondsOf(s->header.started);
        SeriesTrendMedian.AddPoint(x, s->figures.median, {}, DefaultPointColor);
        SeriesTrendMean.AddPoint(x, s->figures.mean, {}, DefaultPointColor);
    }
    const QString whose = !one                    ? tr("svi učesnici")
                          : participant.isEmpty() ? tr("bez oznake učesnika")
                                                  : tr("učesnik %1").arg(participant);
    TrendChart.Title().SetCaption(
        tr("Medijana i srednje vreme po sesijama (%1)").arg(whose).toStdString());
}

// Tells apart a program started without a store (HasStore false) from one whose store is not open.
// The second error adds the keeper's Problem as its reason.
store::TResultsStore& TSessionsPage::RequireStore() {
    if (!keeper_->HasStore())
        throw store::StoreError(tr("Program je pokrenut bez baze rezultata.").toStdString());
    if (!keeper_->Store())
        throw store::StoreError(tr("Baza rezultata nije dostupna: %1")
                                    .arg(MessageText(keeper_->Problem()))
                                    .toStdString());
    return *keeper_->Store();
}

void TSessionsPage::RefreshSessionsList() {
    // A lab station lists what it has now and fills in the server's list when it comes.
    RequestServerSessions();
    // Fills at once from what is there. On a lab station the merge uses the server's previous list
    // until the new one arrives through SessionsListed.
    FillSessionsList();
}

// The own station always comes first, then the others sorted. Other stations' names are gathered
// only when a link is set.
void TSessionsPage::FillStationFilter(const std::vector<SessionSummary>& list) {
    QStringList stations{StationName(services_.settings)};
    if (link_)
        for (const SessionSummary& s : list)
            if (!stations.contains(s.header.station))
                stations << s.header.station;
    // Sorting starts after the own station so it stays first; for example, own "B" with "C" and
    // "A" gives B, A, C.
    std::sort(stations.begin() + 1, stations.end());
    const QString chosen = StationFilter->currentData().toString();
    // Refilling the items would emit currentIndexChanged, whose handler calls FillSessionsList
    // again. The blocker stops this refill from recursing.
    const QSignalBlocker quiet(StationFilter);
    StationFilter->clear();
    StationFilter->addItem(tr("Sve stanice"), QString());
    for (const QString& station : stations)
        StationFilter->addItem(station, station);
    // The earlier choice is found by its data. A station no longer listed gives -1, which max
    // turns into item 0, all stations.
    StationFilter->setCurrentIndex(std::max(0, StationFilter->findData(chosen)));
}

void TSessionsPage::FillSessionsList() {
    // The selection is kept by session uid, because row numbers change when the list does.
    std::set<QString> selected;
    for (const QModelIndex& index : SessionsGrid->selectionModel()->selectedRows())
        if (std::size_t(index.row()) < listedSummaries_.size())
            selected.insert(listedSummaries_[std::size_t(index.row())].header.uid);
    SessionsGrid->setRowCount(0);
    SessionsGrid->clearSpans();
    listedSummaries_.clear();
    // Without an open store the list stays empty, the station filter is left as it is, and the
    // trend is cleared.
    if (!keeper_->Store()) {
        UpdateTrend();
        return;
    }
    std::vector<SessionSummary> list = ListedSessions();
    FillStationFilter(list);
    // Read after FillStationFilter, which may have reset the choice to all stations.
    const QString station = StationFilter->currentData().toString();
    if (!station.isEmpty())
        std::erase_if(list, [&](const SessionSummary& s) { return s.header.station != station; });
    SessionsGrid->setRowCount(int(list.size()));
    for (std::size_t r = 0; r < list.size(); ++r) {
        const SessionSummary& s = list[r];
        // Only reaction sessions show figures. The deviation needs at least two values, so a
        // one-value session leaves SD empty.
        const bool timed = s.header.kind == SessionKind::Reaction;
        const QStringList cells{
            s.header.started.toLocalTime().toString(QStringLiteral("dd.MM.yyyy. HH:mm:ss")),
            s.header.station,
            s.header.participant,
            KindCaption(s.header.kind),
            QString::number(s.figures.count),
            timed ? Ms(s.figures.mean) : QString(),
            timed ? Ms(s.figures.median) : QString(),
            timed && s.figures.count > 1 ? Ms(s.figures.deviation) : QString(),
            timed ? Ms(s.figures.fastest) : QString(),
            timed ? Ms(s.figures.slowest) : QString()};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Columns from the count (column 4) on hold numbers and are right-aligned.
            if (c >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (s.id == 0)
                item->setForeground(Qt::gray); // another station's: shown, not changed
            SessionsGrid->setItem(int(r), c, item);
        }
        // A calibration run's own figures, as it reported them, across the reaction columns.
        if (!timed) {
            // The span covers columns 5 through 9: the ten cells minus the first five.
            SessionsGrid->setSpan(int(r), FirstFigureColumn, 1, cells.size() - FirstFigureColumn);
            SessionsGrid->item(int(r), FirstFigureColumn)
                ->setText(store::SettingValue(s.header, QStringLiteral("status")));
            SessionsGrid->item(int(r), FirstFigureColumn)
                ->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // Assigned only after the rows exist, so MarkCurrentSession and UpdateTrend see rows and
    // summaries in the same order.
    listedSummaries_ = list;
    MarkCurrentSession();
    // The rows chosen before the list came again stay chosen.
    const QSignalBlocker quiet(SessionsGrid);
    for (std::size_t r = 0; r < list.size(); ++r)
        if (selected.contains(list[r].header.uid))
            SessionsGrid->selectionModel()->select(SessionsGrid->model()->index(int(r), 0),
                                                   QItemSelectionModel::Select |
                                                       QItemSelectionModel::Rows);
    UpdateTrend();
}

// Compares by uid, so the current session is found even after its row moves. Clearing the font
// role returns the other rows to the table's default font.
void TSessionsPage::MarkCurrentSession() {
    for (std::size_t r = 0; r < listedSummaries_.size(); ++r) {
        const bool current = listedSummaries_[r].header.uid == session_.Header().uid;
        for (int c = 0; c < SessionsGrid->columnCount(); ++c) {
            QTableWidgetItem* item = SessionsGrid->item(int(r), c);
            if (!item)
                continue;
            if (current) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            } else {
                item->setData(Qt::FontRole, QVariant());
            }
        }
    }
}

std::vector<std::int64_t> TSessionsPage::SelectedSessionIds() const {
    std::vector<std::int64_t> ids;
    // Rows with id 0, other stations' sessions, are left out because the local store has no id for
    // them.
    for (const SessionSummary& s : SelectedSummaries())
        if (s.id != 0)
            ids.push_back(s.id);
    return ids;
}

std::vector<SessionSummary> TSessionsPage::SelectedSummaries() const {
    // The set orders the rows and drops duplicates, so the summaries come back top to bottom,
    // newest first.
    std::set<int> rows;
    for (const QModelIndex& index : SessionsGrid->selectionModel()->selectedRows())
        if (index.row() >= 0 && std::size_t(index.row()) < listedSummaries_.size())
            rows.insert(index.row());
    std::vector<SessionSummary> selected;
    for (const int r : rows)
        selected.push_back(listedSummaries_[std::size_t(r)]);
    return selected;
}

void TSessionsPage::RequestServerSessions() {
    // The answer comes back through SessionsListed, which refills the list.
    if (link_ && keeper_->Store())
        link_->ListSessions(keeper_->Store()->Path());
}

std::vector<store::SessionSummary> TSessionsPage::ListedSessions() const {
    std::vector<store::SessionSummary> local = keeper_->Store()->ListSessions();
    // With no link, or an empty server list, the store's list is returned as it is.
    if (!link_ || link_->Listed().empty())
        return local;
    // This station's own sessions as its store has them now; the server's list may be older.
    std::map<QString, std::size_t> own;
    for (std::size_t i = 0; i < local.size(); ++i)
        own.emplace(local[i].header.uid, i);
    const QString station = StationName(services_.settings);
    std::vector<store::SessionSummary> all;
    // The server list decides which sessions appear. For example, if the server lists X (own,
    // still stored), Y (another station's) and Z (own, deleted here), and the store holds X and W,
    // the result is local X, Y with id 0, and W, with Z dropped.
    for (const store::SessionSummary& s : link_->Listed()) {
        const auto it = own.find(s.header.uid);
        if (it != own.end()) {
            all.push_back(local[it->second]);
            own.erase(it);
        } else if (s.header.station != station) {
            all.push_back(s);
            // Id 0 marks a session the local store does not hold: shown grey, left out of
            // SelectedSessionIds, and read from the server to open or export.
            all.back().id = 0;
        }
        // Else this station deleted it and the server has not heard yet.
    }
    // This station's sessions still on their way to the server.
    for (const auto& [uid, i] : own)
        all.push_back(local[i]);
    // Stable, so sessions with the same start time keep their order, with own sessions the server
    // has not listed after the listed ones.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.header.started > b.header.started;
    });
    return all;
}

void TSessionsPage::OpenServerSession(const QString& uid) {
    // The loaded session comes back through SessionsLoaded with this tag and reaches
    // ShowServerSession.
    link_->LoadSessions({uid}, LoadForOpening);
}

// An empty answer raises. Otherwise the first session is opened read-only and the list is
// refreshed.
void TSessionsPage::ShowServerSession(const std::vector<store::Session>& sessions) {
    if (sessions.empty())
        throw store::StoreError(tr("Sesija nije pročitana sa servera.").toStdString());
    if (OnOpen)
        OnOpen(sessions.front(), true);
    RefreshSessionsList();
}

bool TSessionsPage::ExportFromServer(const std::vector<store::SessionSummary>& chosen,
                                     const QString& path) {
    QStringList others;
    for (const store::SessionSummary& s : chosen)
        if (s.id == 0)
            others << s.header.uid;
    // Returns false with no link, or when every chosen session is local. Otherwise it keeps the
    // whole chosen list and path and asks the server for only the id-0 uids.
    if (!link_ || others.isEmpty())
        return false;
    // Only one export waits at a time; a second request replaces the one waiting.
    pendingExport_ = PendingExport{path, chosen};
    link_->LoadSessions(others, LoadForExport);
    return true;
}

void TSessionsPage::FinishExport(const std::vector<store::Session>& loaded) {
    if (!pendingExport_)
        return;
    // Taken out and reset before any work, so a repeated SessionsLoaded answer cannot write the
    // file a second time, even after a failure below.
    const PendingExport pending = std::move(*pendingExport_);
    pendingExport_.reset();
    store::TResultsStore& store = RequireStore();
    std::map<QString, const store::Session*> byUid;
    for (const store::Session& s : loaded)
        byUid.emplace(s.header.uid, &s);
    std::vector<store::Session> sessions;
    int missing = 0;
    // Walks the chosen list rather than the answer, so the file keeps the chosen order. Local
    // sessions are read from the store by id.
    for (const store::SessionSummary& s : pending.listed) {
        if (s.id != 0) {
            sessions.push_back(store.LoadSession(s.id));
        } else if (const auto it = byUid.find(s.header.uid); it != byUid.end()) {
            sessions.push_back(*it->second);
        } else {
            // Deleted by its station since the list was read, or the server went away.
            ++missing;
        }
    }
    WriteExport(sessions, pending.path);
    // Writes what there is, then logs how many are missing. For example, three server sessions
    // chosen and two loaded writes the rest and logs 1.
    if (missing > 0)
        if (OnLog)
            OnLog(tr("Sa servera nije pročitano sesija: %1").arg(missing));
}
