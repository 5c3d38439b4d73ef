#pragma once

#include "CallWatch.h"
#include "ResultsStore.h"
#include "ServerAddress.h"
#include "Session.h"
#include "StoreError.h"
#include "Uploader.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace store {

// A lab station's connection to its server, in a thread of its own: a server that does not
// answer, or a slow upload, never holds the window. The window says when its store's outbox
// changed and asks for the server's sessions; the answers come back as signals in the
// window's thread. The thread has its own connections to the server and to the local store,
// since a database connection serves only the thread that opened it.
class TServerLink : public QObject {
    Q_OBJECT
public:
    // Sends the store of the station named `station` to the server at `address`.
    TServerLink(ServerAddress address, QString station, QObject* parent = nullptr);
    // Cuts the call under way and waits for the thread at most CloseLimit; what it did not
    // send waits in the local store for the next start.
    ~TServerLink() override;

    static constexpr int CloseLimitMs = 3000;
    // After a failure the link tries again by itself after 1, 2 and then every 4 seconds, so
    // that a restarted server gets what waits within seconds.
    static int RetryDelayMs(int failures);

    const ServerAddress& Address() const { return address_; }

    // The outbox of the local store at `path` has new entries: they are sent, oldest first,
    // while the server works; once it has failed, only Retry tries it again.
    void OutboxChanged(const QString& path);
    // Connects if needed and sends what waits (the half-minute retry).
    void Retry(const QString& path);
    // Sends what waits, then reads every station's sessions: SessionsListed says they are in
    // Listed().
    void ListSessions(const QString& path);
    // Reads whole sessions by uid and the station keeping the copy: SessionsLoaded says they
    // are in Loaded(), in the order asked, none for one no longer on the server.
    void LoadSessions(const std::vector<SessionSummary>& listed, int tag);

    // Every station's sessions as last listed; empty when the server could not be read.
    const std::vector<SessionSummary>& Listed() const { return listed_; }
    const std::vector<std::optional<Session>>& Loaded() const { return loaded_; }

    // As of the thread's last answer.
    int Waiting() const { return waiting_; }
    // Why the server takes nothing now, or empty when it works.
    const StoreMessage& Problem() const { return problem_; }
    // The sessions the server refused in this run, each with its reason.
    const std::vector<TUploader::SetAside>& SetAside() const { return setAside_; }
    bool Connected() const { return connected_; }
    // A call is on its way to the thread or under way there.
    bool Busy() const { return calls_ > 0; }

signals:
    void StateChanged();
    // The server stopped taking changes, or its schema is of a later version.
    void Notice(const store::StoreMessage& message);
    void SessionsListed();
    // The server refused a session: SetAside() has it.
    void SessionSetAside();
    void SessionsLoaded(int tag);

private:
    class Worker;
    // The thread's way back to the link, closed when the link goes.
    struct Gate;
    struct State {
        StoreMessage problem;
        int waiting = 0;
        bool connected = false;
        std::vector<TUploader::SetAside> setAside;
    };
    // Runs `job` in the thread; its State is taken over when it is done.
    template <typename Job> void Post(Job job);
    void Take(const State& state, bool called);

    ServerAddress address_;
    std::shared_ptr<TCallWatch> watch_;
    std::shared_ptr<Gate> gate_;
    // Left running, and so never deleted, when it does not end in time at the close.
    QThread* thread_ = nullptr;
    Worker* worker_ = nullptr; // lives in thread_, deleted when it finishes
    std::shared_ptr<std::atomic<bool>> changeQueued_;
    int calls_ = 0;
    StoreMessage problem_;
    int waiting_ = 0;
    bool connected_ = false;
    std::vector<TUploader::SetAside> setAside_;
    std::vector<SessionSummary> listed_;
    std::vector<std::optional<Session>> loaded_;
};

} // namespace store
