// The handlers of the sessions page: open, start, label, delete, export and import sessions,
// and the settings.
#include "AppTitle.h"
#include "ErrorText.h"
#include "FileTypes.h"
#include "LongCsv.h"
#include "MainForm.h"
#include "NumberText.h"
#include "ResponseKey.h"
#include "SafeFile.h"
#include "ServerAddress.h"
#include "StoreError.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QTableWidget>
#include <algorithm>
#include <set>

using store::SessionKind;
using store::SessionSummary;

namespace {

QString KindCaption(SessionKind kind) {
    return kind == SessionKind::Calibration
               ? QCoreApplication::translate("TMainForm", "kalibracija")
               : QCoreApplication::translate("TMainForm", "merenje");
}

// The list's columns from the mean on.
constexpr int FirstFigureColumn = 5;

QString Ms(double v) {
    return FormatFixed(v, 1);
}

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), std::size_t(bytes.size())};
}

} // namespace

store::TResultsStore& TMainForm::RequireStore() {
    if (!keeper_->HasStore())
        throw store::StoreError(tr("Program je pokrenut bez baze rezultata.").toStdString());
    if (!keeper_->Store())
        throw store::StoreError(tr("Baza rezultata nije dostupna: %1")
                                    .arg(MessageText(keeper_->Problem()))
                                    .toStdString());
    return *keeper_->Store();
}

void TMainForm::RefreshSessionsList() {
    // A lab station lists what it has now and fills in the server's list when it comes.
    RequestServerSessions();
    FillSessionsList();
}

void TMainForm::FillStationFilter(const std::vector<SessionSummary>& list) {
    QStringList stations{Station()};
    if (link_)
        for (const SessionSummary& s : list)
            if (!stations.contains(s.header.station))
                stations << s.header.station;
    std::sort(stations.begin() + 1, stations.end());
    const QString chosen = StationFilter->currentData().toString();
    const QSignalBlocker quiet(StationFilter);
    StationFilter->clear();
    StationFilter->addItem(tr("Sve stanice"), QString());
    for (const QString& station : stations)
        StationFilter->addItem(station, station);
    StationFilter->setCurrentIndex(std::max(0, StationFilter->findData(chosen)));
}

void TMainForm::FillSessionsList() {
    std::set<QString> selected;
    for (const QModelIndex& index : SessionsGrid->selectionModel()->selectedRows())
        if (std::size_t(index.row()) < listedSummaries_.size())
            selected.insert(listedSummaries_[std::size_t(index.row())].header.uid);
    SessionsGrid->setRowCount(0);
    SessionsGrid->clearSpans();
    listedSummaries_.clear();
    if (!keeper_->Store()) {
        UpdateTrend();
        return;
    }
    std::vector<SessionSummary> list = ListedSessions();
    FillStationFilter(list);
    const QString station = StationFilter->currentData().toString();
    if (!station.isEmpty())
        std::erase_if(list, [&](const SessionSummary& s) { return s.header.station != station; });
    SessionsGrid->setRowCount(int(list.size()));
    for (std::size_t r = 0; r < list.size(); ++r) {
        const SessionSummary& s = list[r];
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
            if (c >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (s.id == 0)
                item->setForeground(Qt::gray); // another station's: shown, not changed
            if (s.header.uid == session_.Header().uid) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            SessionsGrid->setItem(int(r), c, item);
        }
        // A calibration run's own figures, as it reported them, across the reaction columns.
        if (!timed) {
            SessionsGrid->setSpan(int(r), FirstFigureColumn, 1, cells.size() - FirstFigureColumn);
            SessionsGrid->item(int(r), FirstFigureColumn)
                ->setText(store::SettingValue(s.header, QStringLiteral("status")));
            SessionsGrid->item(int(r), FirstFigureColumn)
                ->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    listedSummaries_ = list;
    // The rows chosen before the list came again stay chosen.
    const QSignalBlocker quiet(SessionsGrid);
    for (std::size_t r = 0; r < list.size(); ++r)
        if (selected.contains(list[r].header.uid))
            SessionsGrid->selectionModel()->select(SessionsGrid->model()->index(int(r), 0),
                                                   QItemSelectionModel::Select |
                                                       QItemSelectionModel::Rows);
    UpdateTrend();
}

std::vector<std::int64_t> TMainForm::SelectedSessionIds() const {
    std::vector<std::int64_t> ids;
    for (const SessionSummary& s : SelectedSummaries())
        if (s.id != 0)
            ids.push_back(s.id);
    return ids;
}

std::vector<SessionSummary> TMainForm::SelectedSummaries() const {
    std::set<int> rows;
    for (const QModelIndex& index : SessionsGrid->selectionModel()->selectedRows())
        if (index.row() >= 0 && std::size_t(index.row()) < listedSummaries_.size())
            rows.insert(index.row());
    std::vector<SessionSummary> selected;
    for (const int r : rows)
        selected.push_back(listedSummaries_[std::size_t(r)]);
    return selected;
}

void TMainForm::OpenSessionClick() {
    SettlePendingEdits();
    const std::vector<SessionSummary> selected = SelectedSummaries();
    if (selected.size() != 1)
        throw store::StoreError(tr("Izaberite jednu sesiju.").toStdString());
    const SessionSummary& chosen = selected.front();
    if (chosen.id == 0) {
        // Another station's, from the server: shown when it comes, and never changed here.
        OpenServerSession(chosen.header.uid);
        return;
    }
    ShowSession(RequireStore().LoadSession(chosen.id));
    RefreshSessionsList();
}

void TMainForm::NewSessionClick() {
    SettlePendingEdits();
    StartNewSession();
    session_.SetParticipant({});
    RefreshSessionsList();
}

void TMainForm::ParticipantClick() {
    SettlePendingEdits();
    const auto label = services_.textInput.AskText(
        {tr("Učesnik"), tr("Oznaka učesnika tekuće sesije:"),
         session_.Empty() || session_.ReadOnly() ? session_.Participant()
                                                 : session_.Header().participant});
    if (!label)
        return;
    // Another station's session keeps its label: this one goes to the next session.
    const bool relabels = !session_.Empty() && !session_.ReadOnly();
    session_.SetParticipant(*label);
    if (!relabels)
        return;
    UpdateStoreStatus();
    RefreshSessionsList();
}

void TMainForm::DeleteKeptSessions(store::TResultsStore& store, std::span<const std::int64_t> ids) {
    std::vector<QString> uids;
    for (const SessionSummary& s : store.ListSessions())
        if (std::find(ids.begin(), ids.end(), s.id) != ids.end())
            uids.push_back(s.header.uid);
    store.DeleteSessions(ids);
    // Deleted, a session is not written again; the table that showed one starts afresh.
    for (const QString& uid : uids) {
        keeper_->Forget(uid);
        if (uid == session_.Header().uid)
            StartNewSession();
    }
    RefreshSessionsList();
}

void TMainForm::DeleteSessionClick() {
    const std::vector<std::int64_t> ids = SelectedSessionIds();
    if (ids.empty())
        throw store::StoreError(tr("Izaberite sesiju.").toStdString());
    store::TResultsStore& store = RequireStore();
    const QString question =
        ids.size() == 1
            ? tr("Obrisati izabranu sesiju sa svim njenim rezultatima?")
            : tr("Obrisati %1 izabranih sesija sa svim njihovim rezultatima?").arg(ids.size());
    if (!services_.questions.Confirm(
            {question, ApplicationTitle, platform::Question::Answers::YesNo}))
        return;
    DeleteKeptSessions(store, ids);
}

void TMainForm::DeleteParticipantClick() {
    const std::vector<std::int64_t> ids = SelectedSessionIds();
    if (ids.size() != 1)
        throw store::StoreError(tr("Izaberite jednu sesiju učesnika.").toStdString());
    store::TResultsStore& store = RequireStore();
    const std::vector<SessionSummary> all = store.ListSessions();
    QString participant;
    for (const SessionSummary& s : all)
        if (s.id == ids.front())
            participant = s.header.participant;
    if (participant.isEmpty())
        throw store::StoreError(tr("Izabrana sesija nema oznaku učesnika.").toStdString());
    std::vector<std::int64_t> theirs;
    for (const SessionSummary& s : all)
        if (s.header.participant == participant)
            theirs.push_back(s.id);
    if (!services_.questions.Confirm(
            {tr("Obrisati sve sesije učesnika \"%1\" (%2)?").arg(participant).arg(theirs.size()),
             ApplicationTitle, platform::Question::Answers::YesNo}))
        return;
    DeleteKeptSessions(store, theirs);
}

void TMainForm::ExportSessionsClick() {
    store::TResultsStore& store = RequireStore();
    std::vector<SessionSummary> chosen = SelectedSummaries();
    if (chosen.empty())
        chosen = listedSummaries_;
    if (chosen.empty())
        throw store::StoreError(tr("Nema sesija za izvoz.").toStdString());
    const auto answer =
        sessionsFile_.Ask(services_.files, RememberedFile::Purpose::Save, tr("Izvezi sesije"),
                          tr("sesije.csv"), {CsvFile(), AnyFile()});
    if (!answer)
        return;
    // Other stations' sessions are written once the server has sent them.
    if (ExportFromServer(chosen, answer->path))
        return;
    std::vector<store::Session> sessions;
    for (const SessionSummary& s : chosen)
        if (s.id != 0)
            sessions.push_back(store.LoadSession(s.id));
    WriteExport(sessions, answer->path);
}

void TMainForm::WriteExport(const std::vector<store::Session>& sessions, const QString& path) {
    const std::string text = store::WriteLongCsv(sessions);
    SaveFileSafely(path, [&](QIODevice& file) { file.write(text.data(), qint64(text.size())); });
    AppendMemoLine(
        tr("Izvezeno sesija: %1 u %2").arg(sessions.size()).arg(QFileInfo(path).fileName()));
}

void TMainForm::ImportSessionsClick() {
    store::TResultsStore& store = RequireStore();
    const auto answer =
        sessionsFile_.Ask(services_.files, RememberedFile::Purpose::Open, tr("Uvezi sesije"),
                          tr("sesije.csv"), {CsvFile(), AnyFile()});
    if (!answer)
        return;
    const QByteArray bytes = LoadWholeFile(answer->path);
    const std::vector<store::Session> sessions = store::ReadLongCsv(View(bytes));
    const int added = store.ImportSessions(sessions);
    AppendMemoLine(tr("Uvezeno sesija: %1 iz %2 (već postoji: %3)")
                       .arg(added)
                       .arg(QFileInfo(answer->path).fileName())
                       .arg(int(sessions.size()) - added));
    RefreshSessionsList();
}

void TMainForm::SettingsClick() {
    platform::SettingsValues values;
    values.station = services_.settings.Value(platform::SettingKeys::Station);
    values.database = services_.settings.Value(platform::SettingKeys::Database);
    values.server = services_.settings.Value(platform::SettingKeys::Server);
    const FigureLimits limits = FigureLimitsOf(services_.settings);
    values.anticipationMs = limits.anticipationMs;
    values.lapseMs = limits.lapseMs;
    values.language = services_.settings.Value(platform::SettingKeys::Language, values.language);
    if (values.station.isEmpty())
        values.station = QSysInfo::machineHostName();
    const ResponseSetting response = ReadResponseSetting(services_.settings);
    values.response = response.choice;
    values.responseKey = response.key;
    values.fullScreen =
        services_.settings.Value(platform::SettingKeys::FullScreen) == QLatin1String("1");
    if (!services_.settingsDialog.Edit(values))
        return;
    // An address that is not one, or carries a password, changes nothing; the message does
    // not repeat what was typed.
    if (!values.server.isEmpty())
        store::ParseServerAddress(values.server);
    services_.settings.SetValue(platform::SettingKeys::Station,
                                values.station == QSysInfo::machineHostName() ? QString()
                                                                              : values.station);
    services_.settings.SetValue(platform::SettingKeys::Database, values.database);
    services_.settings.SetValue(platform::SettingKeys::Server, values.server);
    services_.settings.SetValue(platform::SettingKeys::AnticipationMs,
                                QString::number(values.anticipationMs));
    services_.settings.SetValue(platform::SettingKeys::LapseMs, QString::number(values.lapseMs));
    services_.settings.SetValue(platform::SettingKeys::Language, values.language);
    // A key that cannot answer keeps the one set before.
    WriteResponseSetting(
        services_.settings,
        {values.response, MayAnswer(values.responseKey) ? values.responseKey : response.key});
    services_.settings.SetValue(platform::SettingKeys::FullScreen,
                                values.fullScreen ? QStringLiteral("1") : QString());
    UpdateFigures();
}
