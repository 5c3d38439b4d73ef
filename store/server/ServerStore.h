#pragma once

#include "CallWatch.h"
#include "ResultsStore.h"
#include "ServerAddress.h"
#include "Session.h"
#include "SessionFigures.h"
#include "SqlSteps.h"
#include "StoreError.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace store {

// A lab's sessions, every station's, on one PostgreSQL server. Sessions are keyed by the
// session's uid and the station that keeps them, rows also by their place, so that writing the
// same change twice leaves the server as writing it once (an upload retried after a lost reply
// never duplicates) and a station's copy of another's session never touches the original.
class TServerStore {
public:
    // The schema this program writes; a server of a later one is only read.
    static constexpr int SchemaVersion = 8;

    // How long a call may go without an answer before it is abandoned.
    static constexpr std::chrono::milliseconds CallLimit{5000};

    // Connects and creates or migrates the schema, in one transaction. Raises StoreError with
    // the reason in the user's language: a refused connection, a wrong password, no such
    // database. Every call is watched by `watch` (by a watch of its own when null): one that
    // does not answer in time fails as a lost connection does.
    explicit TServerStore(const ServerAddress& address,
                          std::shared_ptr<TCallWatch> watch = nullptr);
    TServerStore(const TServerStore&) = delete;
    TServerStore& operator=(const TServerStore&) = delete;
    ~TServerStore();

    const ServerAddress& Address() const { return address_; }
    // Nothing is sent: the schema is of a later version, or of an earlier one that only the
    // lab's owner may upgrade.
    bool ReadOnly() const { return readOnly_; }
    // Why nothing is sent, as a phrase, or empty.
    const StoreMessage& Refusal() const { return refusal_; }
    // The role a station logs in as where the lab gives each station its own, or empty where
    // the role owns the tables and writes every station's rows.
    const QString& StationRole() const { return stationRole_; }

    // The lab's owner makes its stations: a role for each, named like the station, that
    // inserts and changes only rows of its own station and reads all (row-level security).
    // Existing roles are kept, and joined to the stations' group. Returns the roles made.
    QStringList SetUpStations(const QStringList& stations);
    // Made at random with the schema, so that a station knows a server it has not sent to
    // (another one, or the database made again); empty while nothing is sent.
    const QString& Identity() const { return identity_; }

    // What the user should know about the server's schema, or empty.
    const StoreMessage& Notice() const { return notice_; }

    // The session's header and figures become these, and its rows from `from` on become
    // `rows` (the rows of places from, from + 1, ...), in one transaction; unless the server
    // holds an upload of a later `version` already, which is then left as it is. The copy is
    // `keptBy`'s (the header's station when empty): a session measured elsewhere is kept as
    // that station's copy of it. Returns false, changing nothing, when `from` is past 0 and the
    // server has no copy of the session: the whole session is to be sent.
    bool Upload(const SessionHeader& header, const SessionFigures& figures,
                std::span<const SessionRow> rows, std::size_t from, std::int64_t version = 0,
                const QString& keptBy = {});
    // Deletes the station's copy of the session; other stations' are left.
    void Remove(const QString& uid, const QString& keptBy);
    // Whether the connection still answers: after a statement failed, it tells a session the
    // server refused from a server gone.
    bool Answers() const;

    // Newest first; only the copies `station` keeps when it is not empty. A row the program
    // cannot read (a kind of a later version) is left out rather than failing the list. The
    // ids are 0: the server's sessions are named by uid and keptBy.
    std::vector<SessionSummary> ListSessions(const QString& station = {}) const;
    // The station's copy of the session, its rows in their order; rows the program cannot read
    // (of a kind of a later version, or without a time their kind needs) are left out.
    Session LoadSession(const QString& uid, const QString& keptBy) const;
    // Every station that has a session here, by name.
    QStringList Stations() const;

private:
    QSqlDatabase Database() const;
    // Runs `call` under the watch; a call it cut raises the message that the server does not
    // answer.
    template <typename Call> auto Watched(Call call) const;
    void RefuseIfReadOnly() const;
    void Migrate();

    ServerAddress address_;
    TConnection connection_;
    std::shared_ptr<TCallWatch> watch_;
    bool readOnly_ = false;
    StoreMessage refusal_;
    QString stationRole_;
    QString identity_;
    StoreMessage notice_;
};

} // namespace store
