// The handlers of the sessions page: open, start, label, delete, export and import sessions,
// and the settings.
#include "SessionsPage.h"

#include "AppTitle.h"
#include "FigureTexts.h"
#include "FileTypes.h"
#include "LongCsv.h"
#include "ResponseKey.h"
#include "SafeFile.h"
#include "ServerAddress.h"
#include "StoreError.h"

#include <QFileInfo>
#include <QSysInfo>
#include <algorithm>

using store::SessionSummary;

namespace {

// Wraps the array's bytes without copying them, so the view is valid only while the array lives;
// in the import, the array outlives the read.
std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), std::size_t(bytes.size())};
}

} // namespace

// Each handler calls this first, so that whatever the hook settles is done before any session or
// list is touched; without a hook nothing happens.
void TSessionsPage::Settle() {
    if (SettleEdits)
        SettleEdits();
}

// Exactly one selection is required, otherwise a StoreError is thrown. A local session is loaded
// by id and handed to OnOpen as editable.
void TSessionsPage::OpenSessionClick() {
    Settle();
    const std::vector<SessionSummary> selected = SelectedSummaries();
    if (selected.size() != 1)
        throw store::StoreError(tr("Izaberite jednu sesiju.").toStdString());
    const SessionSummary& chosen = selected.front();
    if (chosen.id == 0) {
        // Another station's, from the server: shown when it comes, and never changed here.
        OpenServerSession(chosen);
        return;
    }
    if (OnOpen)
        OnOpen(RequireStore().LoadSession(chosen.id), false);
    RefreshSessionsList();
}

// The participant is cleared after the new session starts, so the next session starts without a
// label.
void TSessionsPage::NewSessionClick() {
    Settle();
    if (OnNewSession)
        OnNewSession();
    session_.SetParticipant({});
    RefreshSessionsList();
}

// The suggested text is the label waiting for the next session when the current one is empty or
// read-only, and the current session's own label otherwise. Cancelling changes nothing. The label
// is always set, but only an editable session that has rows gets relabelled and refreshed.
void TSessionsPage::ParticipantClick() {
    Settle();
    const auto label = services_.textInput.AskText(
        {tr("Učesnik"), tr("Oznaka učesnika tekuće sesije:"),
         session_.Empty() || session_.ReadOnly() ? session_.Participant()
                                                 : session_.Header().participant});
    if (!label)
        return;
    const QString participant = store::TypedLabel(*label, store::LongestParticipant,
                                                  QT_TRANSLATE_NOOP("Store", "Oznaka učesnika"));
    // Another station's session keeps its label: this one goes to the next session.
    const bool relabels = !session_.Empty() && !session_.ReadOnly();
    session_.SetParticipant(participant);
    if (!relabels)
        return;
    if (OnRelabelled)
        OnRelabelled();
    RefreshSessionsList();
}

// The uids are collected before deleting, because afterwards the store no longer lists them. The
// keeper forgets each uid, and if the session being shown was deleted, a new one starts.
void TSessionsPage::DeleteKeptSessions(store::TResultsStore& store,
                                       std::span<const std::int64_t> ids) {
    std::vector<QString> uids;
    for (const SessionSummary& s : store.ListSessions())
        if (std::find(ids.begin(), ids.end(), s.id) != ids.end())
            uids.push_back(s.header.uid);
    store.DeleteSessions(ids);
    // Deleted, a session is not written again; the table that showed one starts afresh.
    for (const QString& uid : uids) {
        keeper_->Forget(uid);
        if (uid == session_.Header().uid && OnNewSession)
            OnNewSession();
    }
    RefreshSessionsList();
}

// An empty selection throws; nothing is deleted unless the user says yes. The question gives the
// count when more than one session is chosen.
void TSessionsPage::DeleteSessionClick() {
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

// Exactly one session is selected, and every stored session carrying its participant label, that
// one included, is deleted after confirmation. For a label held by 3 sessions, the question shows
// 3. An unlabelled selection throws.
void TSessionsPage::DeleteParticipantClick() {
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

// With nothing selected, every listed session is exported.
void TSessionsPage::ExportSessionsClick() {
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
    // Here only local sessions are written; an id-0 entry, with no link to fetch it, is left out.
    std::vector<store::Session> sessions;
    for (const SessionSummary& s : chosen)
        if (s.id != 0)
            sessions.push_back(store.LoadSession(s.id));
    WriteExport(sessions, answer->path);
}

// The whole CSV is built in memory and then saved through SaveFileSafely; the log names only the
// file, not its folder.
void TSessionsPage::WriteExport(const std::vector<store::Session>& sessions, const QString& path) {
    const std::string text = store::WriteLongCsv(sessions);
    SaveFileSafely(path, [&](QIODevice& file) { file.write(text.data(), qint64(text.size())); });
    if (OnLog)
        OnLog(tr("Izvezeno sesija: %1 u %2").arg(sessions.size()).arg(QFileInfo(path).fileName()));
}

// Sessions the store does not add are reported as already present; for example, 10 read and 7
// added gives 3.
void TSessionsPage::ImportSessionsClick() {
    store::TResultsStore& store = RequireStore();
    const auto answer =
        sessionsFile_.Ask(services_.files, RememberedFile::Purpose::Open, tr("Uvezi sesije"),
                          tr("sesije.csv"), {CsvFile(), AnyFile()});
    if (!answer)
        return;
    const QByteArray bytes = LoadWholeFile(answer->path);
    const std::vector<store::Session> sessions = store::ReadLongCsv(View(bytes));
    const int added = store.ImportSessions(sessions);
    if (OnLog)
        OnLog(tr("Uvezeno sesija: %1 iz %2 (već postoji: %3)")
                  .arg(added)
                  .arg(QFileInfo(answer->path).fileName())
                  .arg(int(sessions.size()) - added));
    RefreshSessionsList();
}

// The dialog opens with the values actually in effect: the limits go through FigureLimitsOf, an
// empty station shows the host name, and full screen is on only for "1".
void TSessionsPage::SettingsClick() {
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
    // If either of these checks throws, none of the settings below has been written yet.
    values.station = store::TypedLabel(values.station, store::LongestStation,
                                       QT_TRANSLATE_NOOP("Store", "Ime stanice"));
    // An address that is not one, or carries a password, changes nothing; the message does
    // not repeat what was typed.
    if (!values.server.isEmpty())
        store::ParseServerAddress(values.server);
    // A station equal to the host name is stored empty, so Station() falls back to whatever the
    // host is named later.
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
    // Stored as "1" or empty, matching how it is read above.
    services_.settings.SetValue(platform::SettingKeys::FullScreen,
                                values.fullScreen ? QStringLiteral("1") : QString());
    // Called only after every setting has been written.
    if (OnSettingsChanged)
        OnSettingsChanged();
}
