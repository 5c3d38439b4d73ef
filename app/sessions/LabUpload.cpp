// A lab station: the keeper's local store is sent on to the lab server by a link working in
// its own thread, and the status bar says how many changes wait for it.
#include "ErrorText.h"
#include "Guarded.h"
#include "MainForm.h"
#include "ServerLink.h"

#include "StoreError.h"

#include <QLabel>
#include <algorithm>
#include <map>

namespace {

// What the link's loaded sessions are for.
enum LoadFor { LoadForOpening = 1, LoadForExport = 2 };

} // namespace

// Stores the link and routes its signals to this form. State changes refresh the status bar,
// notices go to the error display, and listing or setting aside a session refills the list. Loaded
// sessions go to opening or export according to the tag they were requested with. The connections
// are made before the retry, so what the retry causes reaches these handlers.
void TMainForm::SendSessionsTo(store::TServerLink& link) {
    link_ = &link;
    connect(link_, &store::TServerLink::StateChanged, this, [this] { UpdateStoreStatus(); });
    connect(link_, &store::TServerLink::Notice, this, [this](const store::StoreMessage& notice) {
        services_.errors.Show(MessageText(notice));
    });
    connect(link_, &store::TServerLink::SessionsListed, this,
            [this] { Guarded(services_.errors, [this] { FillSessionsList(); }); });
    connect(link_, &store::TServerLink::SessionSetAside, this,
            [this] { Guarded(services_.errors, [this] { FillSessionsList(); }); });
    // The tag names the request that the loaded sessions answer; any other tag is ignored.
    connect(link_, &store::TServerLink::SessionsLoaded, this, [this](int tag) {
        Guarded(services_.errors, [&] {
            const std::vector<std::optional<store::Session>>& sessions = link_->Loaded();
            if (tag == LoadForOpening)
                ShowServerSession(sessions);
            else if (tag == LoadForExport)
                FinishExport(sessions);
        });
    });
    // Each time the keeper keeps a change, the link is told the store's path, so it sends the new
    // outbox; nothing happens while the keeper has no store.
    keeper_->OnKept = [this] {
        if (const store::TResultsStore* local = keeper_->Store())
            link_->OutboxChanged(local->Path());
    };
    // What an earlier run left waiting goes now.
    RetryServer();
    UpdateStoreStatus();
}

// Needs both a link and an open store, since the link reads its outbox from the store's path.
void TMainForm::RetryServer() {
    if (link_ && keeper_->Store())
        link_->Retry(keeper_->Store()->Path());
}

// Appends the server's part to the text and tooltip that UpdateStoreStatus has just set, so it
// only makes sense at the end of that method. When there is no problem and nothing waiting, only
// the short suffix and the address are added. Otherwise the waiting count goes into the text, for
// example "; 3 čeka slanje na server", and the problem goes into the tooltip.
void TMainForm::ShowServerStatus() {
    if (!link_ || !keeper_->HasStore())
        return;
    ShowSetAside();
    const QString server = link_->Address().Shown();
    if (link_->Problem().IsEmpty() && link_->Waiting() == 0) {
        StoreStatusText->setText(StoreStatusText->text() + tr(" i šalju na server"));
        StoreStatusText->setToolTip(StoreStatusText->toolTip() + u'\n' + server);
        return;
    }
    StoreStatusText->setText(StoreStatusText->text() +
                             tr("; %1 čeka slanje na server").arg(link_->Waiting()));
    StoreStatusText->setToolTip(StoreStatusText->toolTip() + u'\n' + server + u'\n' +
                                MessageText(link_->Problem()));
}

// Names each set-aside session by its local start time when the keeper's store still has it, and
// by its uid otherwise. The count goes into the text, and one line per session, with the reason,
// goes into the tooltip.
void TMainForm::ShowSetAside() {
    const auto& setAside = link_->SetAside();
    if (setAside.empty())
        return;
    QString why;
    for (const store::TUploader::SetAside& s : setAside) {
        const auto kept = keeper_->Store() ? keeper_->Store()->FindSession(s.uid) : std::nullopt;
        const QString started = kept ? kept->header.started.toLocalTime().toString(
                                           QStringLiteral("dd.MM.yyyy. HH:mm:ss"))
                                     : s.uid;
        why +=
            u'\n' + tr("Server nije primio sesiju od %1: %2").arg(started, MessageText(s.reason));
    }
    StoreStatusText->setText(StoreStatusText->text() +
                             tr("; server nije primio sesija: %1").arg(setAside.size()));
    StoreStatusText->setToolTip(StoreStatusText->toolTip() + why);
}

// Gives null without a link or when no set-aside entry has this uid; otherwise it points at the
// reason of the first match.
const store::StoreMessage* TMainForm::SetAsideReason(const QString& uid) const {
    if (!link_)
        return nullptr;
    for (const store::TUploader::SetAside& s : link_->SetAside())
        if (s.uid == uid)
            return &s.reason;
    return nullptr;
}

// The answer arrives through SessionsListed, which refills the list.
void TMainForm::RequestServerSessions() {
    if (link_ && keeper_->Store())
        link_->ListSessions(keeper_->Store()->Path());
}

// Needs an open store, since it dereferences keeper_->Store(). Each server entry this station also
// holds locally is replaced by the local copy. Another station's entry is kept with id 0, which
// marks it as server-only. An entry kept by this station but missing locally is dropped. Local
// sessions the server has not listed are added at the end, and everything is sorted newest first,
// with ties keeping their order. Example: local A, B and server A, C (from another station), D
// (from this one) give A local, C with id 0, and B.
std::vector<store::SessionSummary> TMainForm::ListedSessions() const {
    std::vector<store::SessionSummary> local = keeper_->Store()->ListSessions();
    if (!link_ || link_->Listed().empty())
        return local;
    // This station's own sessions as its store has them now; the server's list may be older.
    std::map<QString, std::size_t> own;
    // emplace keeps the first index when a uid appears twice.
    for (std::size_t i = 0; i < local.size(); ++i)
        own.emplace(local[i].header.uid, i);
    const QString station = Station();
    std::vector<store::SessionSummary> all;
    for (const store::SessionSummary& s : link_->Listed()) {
        const auto it = own.find(s.header.uid);
        if (it != own.end()) {
            all.push_back(local[it->second]);
            own.erase(it);
        } else if (s.keptBy != station) {
            all.push_back(s);
            all.back().id = 0;
        }
        // Else this station deleted its copy and the server has not heard yet.
    }
    // This station's sessions still on their way to the server.
    for (const auto& [uid, i] : own)
        all.push_back(local[i]);
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.header.started > b.header.started;
    });
    return all;
}

// Asynchronous: the session is shown when SessionsLoaded comes back with the opening tag.
void TMainForm::OpenServerSession(const store::SessionSummary& listed) {
    link_->LoadSessions({listed}, LoadForOpening);
}

// Only the first session is used, and it is shown read-only. An empty answer, or an unread first
// slot, throws a StoreError.
void TMainForm::ShowServerSession(const std::vector<std::optional<store::Session>>& sessions) {
    if (sessions.empty() || !sessions.front())
        throw store::StoreError(tr("Sesija nije pročitana sa servera.").toStdString());
    ShowSession(*sessions.front(), true);
    RefreshSessionsList();
}

// Fetches only the id-0 entries. It returns false without a link or when every chosen session is
// local, leaving the caller to write the export itself. Otherwise it remembers the path and the
// whole chosen list, in its order, for FinishExport. A second export started before the answer
// replaces the pending one.
bool TMainForm::ExportFromServer(const std::vector<store::SessionSummary>& chosen,
                                 const QString& path) {
    std::vector<store::SessionSummary> others;
    for (const store::SessionSummary& s : chosen)
        if (s.id == 0)
            others.push_back(s);
    if (!link_ || others.empty())
        return false;
    pendingExport_ = PendingExport{path, chosen};
    link_->LoadSessions(others, LoadForExport);
    return true;
}

// The pending export is taken and cleared first, so a repeated answer finds nothing to do. Walking
// the chosen list in order, each local id is loaded from the store, and each id-0 entry consumes
// the next loaded slot. An empty slot, or a list that has run out, counts as missing. Example:
// chosen local 5, server X, server Y, with X and an empty slot loaded, writes 5 and X and reports
// 1 missing.
void TMainForm::FinishExport(const std::vector<std::optional<store::Session>>& loaded) {
    if (!pendingExport_)
        return;
    const PendingExport pending = std::move(*pendingExport_);
    pendingExport_.reset();
    store::TResultsStore& store = RequireStore();
    // The server's sessions came in the order they were asked for.
    auto next = loaded.begin();
    std::vector<store::Session> sessions;
    int missing = 0;
    for (const store::SessionSummary& s : pending.listed) {
        if (s.id != 0) {
            sessions.push_back(store.LoadSession(s.id));
        } else if (next != loaded.end() && *next) {
            sessions.push_back(**next++);
        } else {
            if (next != loaded.end())
                ++next;
            // Deleted by its station since the list was read, or the server went away.
            ++missing;
        }
    }
    WriteExport(sessions, pending.path);
    if (missing > 0)
        AppendMemoLine(tr("Sa servera nije pročitano sesija: %1").arg(missing));
}
