/*
 * Keep and Retry feed one path: a session waits in unsaved_, then Flush swaps out a deleted or
 * replaced file, opens the store if needed and writes the waiting sessions in the order they were
 * handed over. Write compares each session with the copy in written_, the state this run last
 * wrote, so only rows from the first difference on are rewritten. SetProblem holds the one problem
 * shown to the user and raises the notices and state changes around it.
 */
#include "SessionKeeper.h"

#include "StoreError.h"

#include <QFile>
#include <algorithm>

namespace store {

TSessionKeeper::TSessionKeeper(Opener open) : open_(std::move(open)) {}

bool TSessionKeeper::TryOpen() {
    if (store_)
        return true;
    try {
        OpenedStore opened = open_();
        store_ = std::move(opened.store);
        if (!opened.notice.IsEmpty() && OnNotice)
            OnNotice(opened.notice);
        // A newer file's problem is set here, not through SetProblem, so no second notice follows;
        // Flush clears the problem only on a writable store, so it stays.
        if (store_->ReadOnly()) {
            // The notice has said so already.
            problem_ =
                StoreMessage(QT_TRANSLATE_NOOP("Store", "baza je iz novije verzije programa"));
            if (OnStateChange)
                OnStateChange();
        }
        return true;
    } catch (const StoreError& e) {
        // store_ stays null, so the next Flush tries the opener again.
        SetProblem(e.Message());
        return false;
    }
}

void TSessionKeeper::Keep(const Session& session) {
    if (!open_)
        return;
    // Matching by uid keeps at most one waiting copy of a session, always the latest.
    const auto same = [&](const Session& s) { return s.header.uid == session.header.uid; };
    const auto waiting = std::find_if(unsaved_.begin(), unsaved_.end(), same);
    if (waiting != unsaved_.end())
        *waiting = session;
    else
        unsaved_.push_back(session);
    Flush();
}

// Without its written_ entry, a later Keep of the same uid would create the session anew through
// EnsureSession.
void TSessionKeeper::Forget(const QString& uid) {
    written_.erase(uid);
    std::erase_if(unsaved_, [&](const Session& s) { return s.header.uid == uid; });
}

void TSessionKeeper::Retry() {
    if (open_)
        Flush();
}

void TSessionKeeper::LeaveReplacedStore() {
    // Each session written this run, unless a newer copy already waits, goes back into the queue
    // with the full rows last written, so the new file receives whole sessions.
    for (auto& [key, written] : written_) {
        // A lambda may not capture a structured binding in every compiler the project builds with.
        const QString& uid = key;
        const auto same = [&](const Session& s) { return s.header.uid == uid; };
        if (std::none_of(unsaved_.begin(), unsaved_.end(), same))
            unsaved_.push_back({std::move(written.header), std::move(written.rows)});
    }
    written_.clear();
    // Read before the reset, since Path needs the store.
    const QString path = store_->Path();
    store_.reset();
    // The journal files by the path are the lost file's: SQLite would take their pages into
    // whatever file is there now.
    for (const char* suffix : {"-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    if (OnNotice)
        OnNotice(StoreMessage(QT_TRANSLATE_NOOP("Store", "Baza rezultata %1 je obrisana ili "
                                                         "zamenjena dok je program radio; "
                                                         "rezultati ovog rada upisuju se u novu "
                                                         "bazu."),
                              {path}));
}

void TSessionKeeper::Flush() {
    if (store_ && store_->Replaced())
        LeaveReplacedStore();
    if (!TryOpen())
        return;
    // The front is erased only after it is written, so a failing session stays first and the order
    // holds for the next try.
    while (!unsaved_.empty()) {
        try {
            Write(unsaved_.front());
        } catch (const StoreError& e) {
            SetProblem(e.Message());
            return;
        }
        unsaved_.erase(unsaved_.begin());
    }
    if (!store_->ReadOnly())
        SetProblem({});
    if (OnKept)
        OnKept();
}

void TSessionKeeper::Write(const Session& session) {
    auto it = written_.find(session.header.uid);
    // A session emptied of rows is deleted only if this run wrote it; one never written is just
    // dropped from the queue.
    if (session.rows.empty()) {
        if (it != written_.end()) {
            const std::int64_t id = it->second.id;
            store_->DeleteSessions({&id, 1});
            written_.erase(it);
        }
        return;
    }
    if (it == written_.end()) {
        const std::int64_t id = store_->EnsureSession(session.header);
        it = written_.emplace(session.header.uid, Written{id, session.header, {}}).first;
    }
    it->second.header = session.header;
    std::vector<SessionRow>& stored = it->second.rows;
    const auto differ =
        std::mismatch(stored.begin(), stored.end(), session.rows.begin(), session.rows.end());
    // For example, stored rows a, b, c against a, b, x, d give a mismatch at index 2, so WriteRows
    // is told the first 2 rows stand.
    const auto keep = std::size_t(differ.first - stored.begin());
    store_->WriteRows(it->second.id, session.header, session.rows, keep);
    stored = session.rows;
}

void TSessionKeeper::SetProblem(const StoreMessage& problem) {
    if (problem == problem_)
        return;
    // Only the move from working to failing raises the notice; a change from one problem to
    // another only updates the status.
    const bool wasWorking = problem_.IsEmpty();
    problem_ = problem;
    if (wasWorking && !problem_.IsEmpty() && OnNotice)
        OnNotice(StoreMessage::Because(
            QT_TRANSLATE_NOOP("Store", "Rezultati se ne čuvaju u bazi (%1). Program ih drži u "
                                       "memoriji i upisaće ih čim baza bude dostupna."),
            problem_));
    if (OnStateChange)
        OnStateChange();
}

} // namespace store
