#include "Uploader.h"

#include "StoreError.h"

#include <QDateTime>
#include <algorithm>
#include <map>

namespace store {

namespace {

// Entries read from the outbox at a time.
constexpr int Batch = 1000;

// One session's entries in a batch, sent as one change from the earliest place they name.
struct Change {
    QString uid;
    std::int64_t from = 0;
    std::int64_t lastSeq = 0;
};

std::vector<Change> Coalesced(const std::vector<OutboxEntry>& entries) {
    std::vector<Change> changes;
    std::map<QString, std::size_t> index;
    for (const OutboxEntry& e : entries) {
        const std::int64_t from = std::max<std::int64_t>(e.from, 0);
        const auto [it, added] = index.try_emplace(e.uid, changes.size());
        if (added) {
            changes.push_back({e.uid, from, e.seq});
        } else {
            Change& c = changes[it->second];
            c.from = std::min(c.from, from);
            c.lastSeq = e.seq;
        }
    }
    return changes;
}

} // namespace

TUploader::TUploader(ServerAddress address, QString station, std::function<TResultsStore*()> local,
                     std::shared_ptr<TCallWatch> watch)
    : address_(std::move(address)), station_(std::move(station)), local_(std::move(local)),
      watch_(watch ? std::move(watch) : std::make_shared<TCallWatch>(TServerStore::CallLimit)) {}

TUploader::~TUploader() = default;

bool TUploader::Connect() {
    if (server_)
        return true;
    server_ = std::make_unique<TServerStore>(address_, watch_);
    queuedWhole_ = false;
    if (server_->ReadOnly() && OnNotice)
        OnNotice(server_->Notice());
    return true;
}

void TUploader::Send() {
    TResultsStore* local = local_();
    if (!local)
        return;
    try {
        Connect();
        if (server_->ReadOnly()) {
            SetState(server_->Refusal(), local->OutboxSize());
            return;
        }
        // Once for each connection: the store writes its mark only the first time.
        if (!queuedWhole_) {
            local->QueueWholeFor(server_->Identity());
            queuedWhole_ = true;
        }
        SendWaiting(*local);
        SetState(StoreMessage(), 0);
    } catch (const StoreError& e) {
        // A broken connection is not reused: the next Send connects anew.
        server_.reset();
        int waiting = waiting_;
        try {
            waiting = local->OutboxSize();
        } catch (const StoreError&) {
        }
        SetState(e.Message(), waiting);
    }
}

void TUploader::SendChange() {
    if (problem_.IsEmpty()) {
        Send();
        return;
    }
    if (TResultsStore* local = local_()) {
        try {
            SetState(problem_, local->OutboxSize());
        } catch (const StoreError&) {
        }
    }
}

void TUploader::SendWaiting(TResultsStore& local) {
    for (;;) {
        const std::vector<OutboxEntry> entries = local.Outbox(Batch);
        if (entries.empty())
            return;
        for (const Change& c : Coalesced(entries)) {
            // What the local store holds now: later changes of the session are sent with it.
            const std::optional<SessionSummary> session = local.FindSession(c.uid);
            try {
                if (session) {
                    // A session refused before is sent whole: the server has none of it.
                    const bool refusedBefore =
                        std::any_of(setAside_.begin(), setAside_.end(),
                                    [&](const SetAside& a) { return a.uid == c.uid; });
                    std::size_t from = refusedBefore ? 0 : std::size_t(c.from);
                    // A server without the session's earlier rows (one refused in an earlier
                    // run, a database emptied by hand) gets it whole.
                    while (!server_->Upload(session->header, session->figures,
                                            local.LoadRows(session->id, from), from, NextVersion(),
                                            station_))
                        from = 0;
                } else {
                    server_->Remove(c.uid, station_);
                }
            } catch (const StoreError& e) {
                if (!server_->Answers())
                    throw;
                // The server answers and refuses this session alone: the rest go on.
                setAside_.push_back({c.uid, e.Message()});
                if (OnNotice)
                    OnNotice(StoreMessage::Because(
                        QT_TRANSLATE_NOOP("Store", "Server nije primio jednu sesiju (%1); ona "
                                                   "ostaje na ovom računaru, a ostale se šalju."),
                        e.Message()));
            }
            local.DropOutbox(c.uid, c.lastSeq);
        }
    }
}

std::int64_t TUploader::NextVersion() {
    // Microseconds of the wall clock, so that a station started again continues above its
    // earlier uploads; never twice the same from one uploader.
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch() * 1000;
    lastVersion_ = std::max(now, lastVersion_ + 1);
    return lastVersion_;
}

void TUploader::SetState(const StoreMessage& problem, int waiting) {
    if (problem == problem_ && waiting == waiting_)
        return;
    const bool wasWorking = problem_.IsEmpty();
    problem_ = problem;
    waiting_ = waiting;
    if (wasWorking && !problem_.IsEmpty() && OnNotice)
        OnNotice(StoreMessage::Because(
            QT_TRANSLATE_NOOP("Store", "Rezultati se ne šalju na server (%1). Čuvaju se na ovom "
                                       "računaru i biće poslati čim server bude dostupan."),
            problem_));
    if (OnStateChange)
        OnStateChange();
}

} // namespace store
