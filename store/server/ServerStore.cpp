#include "ServerStore.h"

#include "SchemaSteps.h"
#include "SqlSteps.h"
#include "StoreError.h"
#include "StoredColumns.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <libpq-fe.h>
#include <map>

namespace store {

namespace {

// The server's schema, a step for each version.
const std::vector<SchemaStep> Steps{
    [](const QSqlDatabase& db) {
        Run(db, QStringLiteral(
                    "CREATE TABLE sessions ("
                    " uid text PRIMARY KEY, kind text NOT NULL, station text NOT NULL,"
                    " participant text NOT NULL DEFAULT '', started timestamptz NOT NULL,"
                    " ended timestamptz NOT NULL, settings text NOT NULL DEFAULT '',"
                    " n integer NOT NULL DEFAULT 0, mean double precision NOT NULL DEFAULT 0,"
                    " median double precision NOT NULL DEFAULT 0,"
                    " deviation double precision NOT NULL DEFAULT 0,"
                    " fastest double precision NOT NULL DEFAULT 0,"
                    " slowest double precision NOT NULL DEFAULT 0)"));
        Run(db, QStringLiteral("CREATE INDEX sessions_by_start ON sessions (started DESC, uid)"));
        Run(db, QStringLiteral("CREATE INDEX sessions_by_station ON sessions (station)"));
        Run(db, QStringLiteral("CREATE TABLE rows ("
                               " session text NOT NULL REFERENCES sessions (uid) ON DELETE CASCADE,"
                               " position integer NOT NULL, kind text NOT NULL,"
                               " trial double precision NOT NULL, ms double precision NOT NULL,"
                               " at bigint NOT NULL, cycles_ms double precision,"
                               " reported_ms double precision, PRIMARY KEY (session, position))"));
    },
    [](const QSqlDatabase& db) {
        // What each measured time counts from, and how far it may be off; NULL in older rows.
        Run(db, QStringLiteral("ALTER TABLE rows ADD COLUMN onset text,"
                               " ADD COLUMN uncertainty_ms double precision"));
    },
    [](const QSqlDatabase& db) {
        // A time without a value is NULL, as in the station's file: earlier versions kept a
        // false start the platform could not time as NaN, which an average over the column
        // turns into NaN.
        Run(db, QStringLiteral("ALTER TABLE rows ALTER COLUMN ms DROP NOT NULL"));
        Run(db, QStringLiteral("UPDATE rows SET ms = NULL WHERE ms = 'NaN'"));
    },
    [](const QSqlDatabase& db) {
        // Which upload of a session the server holds: an older one that commits after a newer
        // one changes nothing. Sessions of earlier versions are older than any upload.
        Run(db,
            QStringLiteral("ALTER TABLE sessions ADD COLUMN version bigint NOT NULL DEFAULT 0"));
    },
    // An edited row's time as it was measured.
    AddRowColumn(Dialect::Postgres, "measured_ms"),
    // What answered each response.
    AddRowColumn(Dialect::Postgres, "device"),
    [](const QSqlDatabase& db) {
        // Which server a station has sent everything to, made with the schema: a database
        // made again, or another server, is new to every station and gets every session whole.
        Run(db, QStringLiteral("CREATE TABLE tavulin_server (identity text NOT NULL)"));
        Run(db, QStringLiteral("INSERT INTO tavulin_server SELECT md5(random()::text ||"
                               " clock_timestamp()::text || pg_backend_pid()::text)"));
        // A lab set up with a role per station already: its stations read it too.
        Run(db, QStringLiteral("DO $$ BEGIN"
                               " IF EXISTS (SELECT FROM pg_roles WHERE rolname = 'tavulin_station')"
                               " THEN GRANT SELECT ON tavulin_server TO tavulin_station; END IF;"
                               " END $$"));
    },
    [](const QSqlDatabase& db) {
        // A session is its station's: the uid and the station name it, so that a copy another
        // station imported is that station's own and never changes or deletes the original.
        // The station a copy was measured on is kept beside it.
        Run(db, QStringLiteral("ALTER TABLE sessions ADD COLUMN copied_from text"));
        Run(db, QStringLiteral("ALTER TABLE rows ADD COLUMN station text"));
        Run(db, QStringLiteral("UPDATE rows SET station = s.station FROM sessions s"
                               " WHERE s.uid = rows.session"));
        Run(db, QStringLiteral("ALTER TABLE rows ALTER COLUMN station SET NOT NULL,"
                               " DROP CONSTRAINT rows_session_fkey, DROP CONSTRAINT rows_pkey"));
        Run(db, QStringLiteral("ALTER TABLE sessions DROP CONSTRAINT sessions_pkey,"
                               " ADD PRIMARY KEY (uid, station)"));
        Run(db,
            QStringLiteral("ALTER TABLE rows ADD PRIMARY KEY (session, station, position),"
                           " ADD FOREIGN KEY (session, station) REFERENCES sessions (uid, station)"
                           " ON DELETE CASCADE"));
        // A lab with a role per station: a station writes the rows of its own copies only.
        Run(db, QStringLiteral("DO $$ BEGIN"
                               " IF EXISTS (SELECT FROM pg_policies WHERE tablename = 'rows'"
                               " AND policyname = 'tavulin_own') THEN"
                               " DROP POLICY tavulin_own ON rows;"
                               " CREATE POLICY tavulin_own ON rows TO tavulin_station"
                               " USING (station = current_user)"
                               " WITH CHECK (station = current_user); END IF; END $$"));
    },
};

// Any number: the stations take this lock while one of them creates the schema.
constexpr int SchemaLock = 4711022;

// Rows go in this many to a statement: one round trip each instead of one per row.
constexpr std::size_t RowsPerInsert = 256;

// Says in the user's words why the server did not let us in.
StoreError ConnectProblem(const ServerAddress& a, const QSqlError& error) {
    const QString text = error.databaseText() + u' ' + error.driverText();
    const QString server = QStringLiteral("%1:%2").arg(a.host).arg(a.port);
    if (text.contains(QLatin1String("password authentication failed")) ||
        text.contains(QLatin1String("no password supplied")))
        return StoreError(QT_TRANSLATE_NOOP("Store", "Server baze %1 ne prihvata lozinku "
                                                     "korisnika %2 (lozinka se uzima iz "
                                                     "~/.pgpass ili PGPASSWORD)."),
                          {server, a.user});
    if (text.contains(QLatin1String("database")) && text.contains(QLatin1String("does not exist")))
        return StoreError(QT_TRANSLATE_NOOP("Store", "Na serveru baze %1 ne postoji baza %2."),
                          {server, a.database});
    if (text.contains(QLatin1String("role")) && text.contains(QLatin1String("does not exist")))
        return StoreError(QT_TRANSLATE_NOOP("Store", "Na serveru baze %1 ne postoji korisnik %2."),
                          {server, a.user});
    if (text.contains(QLatin1String("does not support SSL")))
        return StoreError(QT_TRANSLATE_NOOP("Store", "Server baze %1 ne prima šifrovane veze, a "
                                                     "adresa ih traži (sslmode)."),
                          {server});
    if (text.contains(QLatin1String("certificate")) || text.contains(QLatin1String("SSL")))
        return StoreError(QT_TRANSLATE_NOOP("Store", "Šifrovana veza sa serverom baze %1 nije "
                                                     "uspostavljena"),
                          {server},
                          error.databaseText().trimmed() + u' ' + error.driverText().trimmed());
    if (text.contains(QLatin1String("Connection refused")) ||
        text.contains(QLatin1String("could not connect")) ||
        text.contains(QLatin1String("timeout")) ||
        text.contains(QLatin1String("could not translate host name")))
        return StoreError(QT_TRANSLATE_NOOP("Store", "Server baze %1 nije dostupan."), {server});
    return StoreError(QT_TRANSLATE_NOOP("Store", "Server baze %1 ne može da se otvori"), {server},
                      error.databaseText().trimmed());
}

StoreError Silent(const ServerAddress& a) {
    return StoreError(QT_TRANSLATE_NOOP("Store", "Server baze %1 ne odgovara."),
                      {QStringLiteral("%1:%2").arg(a.host).arg(a.port)});
}

// The connection's socket, for the watch to cut.
int SocketOf(const QSqlDatabase& db) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The driver names the type by its struct or by its typedef, as Qt's version has it.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return -1;
    PGconn* const connection = *static_cast<PGconn* const*>(handle.data());
    return connection ? PQsocket(connection) : -1;
}

// The server's columns must have the types the program writes: a table made by hand with
// `ms integer` would round every time without a word, so another type is refused.
void CheckColumns(const QSqlDatabase& db, const ServerAddress& address) {
    std::map<QString, QString> wanted{
        {QStringLiteral("rows.session"), QStringLiteral("text")},
        {QStringLiteral("rows.station"), QStringLiteral("text")},
        {QStringLiteral("sessions.copied_from"), QStringLiteral("text")},
        {QStringLiteral("rows.position"), QStringLiteral("integer")},
        {QStringLiteral("sessions.version"), QStringLiteral("bigint")}};
    const auto want = [&](const char* table, std::string_view name, ColumnType type) {
        wanted[QLatin1String(table) + u'.' + QLatin1String(name)] =
            QLatin1String(SqlType(type, Dialect::Postgres));
    };
    for (const HeaderColumn& c : HeaderColumns)
        want("sessions", c.name, TypeOf(c));
    for (const FigureColumn& c : FigureColumns)
        want("sessions", c.name, TypeOf(c));
    for (const RowColumn& c : RowColumns)
        want("rows", c.name, TypeOf(c));
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT table_name || '.' || column_name, data_type"
                               " FROM information_schema.columns"
                               " WHERE table_schema = current_schema()"
                               " AND table_name IN ('sessions', 'rows')")))
        ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Baza na serveru ne može da se pročita"),
                        q.lastError());
    std::map<QString, QString> found;
    while (q.next())
        found[q.value(0).toString()] = q.value(1).toString();
    for (const auto& [name, type] : wanted) {
        const auto at = found.find(name);
        if (at == found.end())
            throw StoreError(QT_TRANSLATE_NOOP("Store", "U bazi na serveru %1 nema kolone %2."),
                             {address.Shown(), name});
        if (at->second != type)
            throw StoreError(QT_TRANSLATE_NOOP("Store", "U bazi na serveru %1 kolona %2 je tipa "
                                                        "%3, a program upisuje %4."),
                             {address.Shown(), name, at->second, type});
    }
}

// The schema's version is kept in a table of its own; stations starting together wait for the
// first one to make or migrate the schema.
const SchemaVersionPlace VersionTable{
    [](const QSqlDatabase& db) {
        Run(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(SchemaLock));
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT to_regclass('tavulin_schema') IS NOT NULL")) ||
            !q.next())
            ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Baza na serveru ne može da se pročita"),
                            q.lastError());
        if (!q.value(0).toBool())
            Run(db, QStringLiteral("CREATE TABLE tavulin_schema (version integer NOT NULL)"));
        if (!q.exec(QStringLiteral("SELECT max(version) FROM tavulin_schema")) || !q.next())
            ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Baza na serveru ne može da se pročita"),
                            q.lastError());
        return q.value(0).isNull() ? 0 : q.value(0).toInt();
    },
    [](const QSqlDatabase& db, int version) {
        Run(db, QStringLiteral("DELETE FROM tavulin_schema"));
        Run(db, QStringLiteral("INSERT INTO tavulin_schema VALUES (%1)").arg(version));
    }};

QString ReadIdentity(const QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT identity FROM tavulin_server")) || !q.next())
        ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Baza na serveru ne može da se pročita"),
                        q.lastError());
    return q.value(0).toString();
}

// The summary's columns, then the station keeping the copy and where a copy was measured.
QString SummarySelect(const QString& rest) {
    return QStringLiteral("SELECT %1, station, copied_from FROM sessions %2")
        .arg(SummaryColumnList(Dialect::Postgres), rest);
}

// The header names the station the session was measured on; the summary, whose copy it is.
SessionSummary ReadKeptSummary(const QSqlQuery& q) {
    const int keptBy = int(HeaderColumns.size() + FigureColumns.size());
    SessionSummary s = ReadSummary(q, Dialect::Postgres);
    s.keptBy = q.value(keptBy).toString();
    if (!q.value(keptBy + 1).isNull())
        s.header.station = q.value(keptBy + 1).toString();
    return s;
}

} // namespace

template <typename Call> auto TServerStore::Watched(Call call) const {
    TCallWatch::Call watched(*watch_, SocketOf(Database()));
    try {
        return call(watched);
    } catch (const StoreError&) {
        if (watched.Cut())
            throw Silent(address_);
        throw;
    }
}

TServerStore::TServerStore(const ServerAddress& address, std::shared_ptr<TCallWatch> watch)
    : address_(address), connection_(QStringLiteral("QPSQL")),
      watch_(watch ? std::move(watch) : std::make_shared<TCallWatch>(CallLimit)) {
    if (watch_->Abandoned())
        throw Silent(address);
    QSqlDatabase db = connection_.Database();
    if (!db.isValid())
        throw StoreError(QT_TRANSLATE_NOOP(
            "Store", "Program nema upravljački program za PostgreSQL (libqt6sql6-psql)."));
    db.setHostName(address.host);
    db.setPort(address.port);
    db.setUserName(address.user);
    db.setDatabaseName(address.database);
    // A server that does not answer must not hold the window for long. The keep-alives and
    // the send time-out end a connection to a computer that went away; a server whose
    // processes stopped is seen only by the watch.
    db.setConnectOptions(QStringLiteral("connect_timeout=3;application_name=tavulin;"
                                        "keepalives=1;keepalives_idle=5;keepalives_interval=2;"
                                        "keepalives_count=3;tcp_user_timeout=10000") +
                         address.TlsOptions());
    if (!db.open())
        throw ConnectProblem(address, db.lastError());
    Watched([&](TCallWatch::Call&) {
        // A statement that waits on a lock ends on the server, keeping the connection.
        Run(db, QStringLiteral("SET statement_timeout = %1").arg(CallLimit.count() - 1000));
        Migrate();
        if (!readOnly_) {
            CheckColumns(db, address_);
            identity_ = ReadIdentity(db);
        }
    });
}

TServerStore::~TServerStore() = default;

QSqlDatabase TServerStore::Database() const {
    return connection_.Database();
}

void TServerStore::RefuseIfReadOnly() const {
    if (readOnly_)
        throw StoreError(QT_TRANSLATE_NOOP("Store", "Baza na serveru se ne menja: %1."),
                         {refusal_.Serbian()});
}

void TServerStore::Migrate() {
    const QSqlDatabase db = Database();
    // A role that does not own the tables is a station's of a lab with a role per station: it
    // cannot upgrade them.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT NOT pg_has_role(current_user, relowner, 'MEMBER'),"
                               " current_user FROM pg_class WHERE oid = to_regclass('sessions')")))
        ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Baza na serveru ne može da se pročita"),
                        q.lastError());
    if (q.next() && q.value(0).toBool()) {
        stationRole_ = q.value(1).toString();
        if (!q.exec(QStringLiteral("SELECT max(version) FROM tavulin_schema")) || !q.next())
            ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Baza na serveru ne može da se pročita"),
                            q.lastError());
        if (q.value(0).toInt() < SchemaVersion) {
            readOnly_ = true;
            refusal_ = StoreMessage(QT_TRANSLATE_NOOP("Store", "baza na serveru je iz starije "
                                                               "verzije programa"));
            notice_ = StoreMessage(
                QT_TRANSLATE_NOOP("Store", "Baza na serveru %1 je iz starije verzije programa, a "
                                           "samo je vlasnik baze može nadograditi (tavulin "
                                           "--lab-setup). Do tada se ništa ne šalje; rezultati "
                                           "se čuvaju na ovom računaru."),
                {address_.Shown()});
            return;
        }
    }
    if (MigrateSchema(db, Steps, VersionTable) <= SchemaVersion)
        return;
    readOnly_ = true;
    refusal_ =
        StoreMessage(QT_TRANSLATE_NOOP("Store", "baza na serveru je iz novije verzije programa"));
    notice_ = StoreMessage(QT_TRANSLATE_NOOP("Store", "Baza na serveru %1 je iz novije verzije "
                                                      "programa: samo se čita, a novi "
                                                      "rezultati se čuvaju na ovom računaru."),
                           {address_.Shown()});
}

bool TServerStore::Upload(const SessionHeader& measured, const SessionFigures& f,
                          std::span<const SessionRow> rows, std::size_t from, std::int64_t version,
                          const QString& keptBy) {
    RefuseIfReadOnly();
    SessionHeader h = measured;
    if (!keptBy.isEmpty())
        h.station = keptBy;
    const QString copiedFrom = measured.station != h.station ? measured.station : QString();
    if (!stationRole_.isEmpty() && h.station != stationRole_)
        throw StoreError(QT_TRANSLATE_NOOP("Store", "Stanica %1 se na server prijavljuje kao %2: "
                                                    "na serveru sa korisnikom za svaku stanicu "
                                                    "ime stanice mora biti ime njenog korisnika."),
                         {h.station, stationRole_});
    return Watched([&]([[maybe_unused]] TCallWatch::Call& watched) {
        const QSqlDatabase db = Database();
        Transaction t(db);
        const QStringList serverOnly{QStringLiteral("version"), QStringLiteral("copied_from")};
        const QStringList columns = HeaderColumnNames() + FigureColumnNames() + serverOnly;
        QStringList updates;
        for (const QString& name :
             HeaderColumnNames(Changing::Only) + FigureColumnNames() + serverOnly)
            updates << QStringLiteral("%1 = excluded.%1").arg(name);
        QSqlQuery session = Prepared(
            db,
            QStringLiteral(
                "INSERT INTO sessions (%1) VALUES (%2) ON CONFLICT (uid, station) DO UPDATE"
                " SET %3 WHERE sessions.version <= excluded.version RETURNING xmax = 0")
                .arg(columns.join(QStringLiteral(", ")), Placeholders(std::size_t(columns.size())),
                     updates.join(QStringLiteral(", "))));
        for (const HeaderColumn& c : HeaderColumns)
            session.addBindValue(Bound(Stored(h, c, Dialect::Postgres), TypeOf(c)));
        for (const FigureColumn& c : FigureColumns)
            session.addBindValue(Bound(Stored(f, c), TypeOf(c)));
        session.addBindValue(qlonglong(version));
        session.addBindValue(Bound(copiedFrom.isEmpty() ? StoredValue() : StoredValue(copiedFrom),
                                   ColumnType::Text));
        Run(session, QT_TRANSLATE_NOOP("Store", "Sesija nije poslata na server"));
        // The server holds a newer upload already: this one must not delete its rows.
        if (!session.next())
            return true;
        // A row without an earlier version is one just inserted: the server lacks the rows
        // before `from` (a session refused before, a database emptied by hand).
        if (from > 0 && session.value(0).toBool())
            return false;

        QSqlQuery drop = Prepared(db, QStringLiteral("DELETE FROM rows WHERE session = ? AND "
                                                     "station = ? AND position >= ?"));
        drop.addBindValue(h.uid);
        drop.addBindValue(h.station);
        drop.addBindValue(qlonglong(from));
        Run(drop, QT_TRANSLATE_NOOP("Store", "Rezultati nisu poslati na server"));

        for (std::size_t start = 0; start < rows.size(); start += RowsPerInsert) {
            const std::size_t count = std::min(RowsPerInsert, rows.size() - start);
            const QString values = QStringLiteral("(%1)").arg(Placeholders(RowColumns.size() + 3));
            QString sql =
                QStringLiteral("INSERT INTO rows (session, station, position, %1) VALUES ")
                    .arg(RowColumnList());
            for (std::size_t i = 0; i < count; ++i)
                sql += (i ? QStringLiteral(",") : QString()) + values;
            QSqlQuery insert = Prepared(db, sql);
            for (std::size_t i = start; i < start + count; ++i) {
                insert.addBindValue(h.uid);
                insert.addBindValue(h.station);
                insert.addBindValue(qlonglong(from + i));
                for (const RowColumn& c : RowColumns)
                    insert.addBindValue(Bound(Stored(rows[i], c), TypeOf(c)));
            }
            Run(insert, QT_TRANSLATE_NOOP("Store", "Rezultati nisu poslati na server"));
            watched.Renew();
        }
        t.Commit();
        return true;
    });
}

QStringList TServerStore::SetUpStations(const QStringList& stations) {
    RefuseIfReadOnly();
    return Watched([&](TCallWatch::Call&) {
        const QSqlDatabase db = Database();
        Transaction t(db);
        // Dropping a policy not yet made is no news to the owner.
        Run(db, QStringLiteral("SET LOCAL client_min_messages = warning"));
        Run(db, QStringLiteral("DO $$ BEGIN"
                               " IF NOT EXISTS (SELECT FROM pg_roles"
                               " WHERE rolname = 'tavulin_station') THEN"
                               " CREATE ROLE tavulin_station NOLOGIN; END IF; END $$"));
        Run(db, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON sessions, rows"
                               " TO tavulin_station"));
        Run(db,
            QStringLiteral("GRANT SELECT ON tavulin_schema, tavulin_server TO tavulin_station"));
        // Every station reads all; a station's role writes only its own station's rows. The
        // owner is not bound by the policies and writes any station's, as a lab of one role
        // always did.
        for (const char* table : {"sessions", "rows"}) {
            Run(db, QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY").arg(table));
            Run(db, QStringLiteral("DROP POLICY IF EXISTS tavulin_read ON %1").arg(table));
            Run(db, QStringLiteral("DROP POLICY IF EXISTS tavulin_own ON %1").arg(table));
            Run(db, QStringLiteral("CREATE POLICY tavulin_read ON %1 FOR SELECT USING (true)")
                        .arg(table));
        }
        Run(db, QStringLiteral("CREATE POLICY tavulin_own ON sessions TO tavulin_station"
                               " USING (station = current_user)"
                               " WITH CHECK (station = current_user)"));
        Run(db,
            QStringLiteral("CREATE POLICY tavulin_own ON rows TO tavulin_station"
                           " USING (station = current_user) WITH CHECK (station = current_user)"));
        QStringList made;
        for (const QString& station : stations) {
            if (station.isEmpty() || station.toUtf8().size() > LongestStation ||
                HasControlCharacter(station, false))
                throw StoreError(QT_TRANSLATE_NOOP("Store", "Ime stanice \"%1\" ne može biti "
                                                            "ime korisnika na serveru."),
                                 {station.left(80)});
            // The name is quoted by the server itself, never pasted into a statement.
            QSqlQuery q = Prepared(
                db, QStringLiteral("SELECT EXISTS (SELECT FROM pg_roles WHERE rolname = ?),"
                                   " format('CREATE ROLE %I LOGIN', ?::text),"
                                   " format('GRANT tavulin_station TO %I', ?::text)"));
            for (int i = 0; i < 3; ++i)
                q.addBindValue(station);
            Run(q, QT_TRANSLATE_NOOP("Store", "Stanice nisu napravljene na serveru"));
            q.next();
            const bool exists = q.value(0).toBool();
            const QString create = q.value(1).toString(), grant = q.value(2).toString();
            if (!exists) {
                Run(db, create);
                made << station;
            }
            Run(db, grant);
        }
        t.Commit();
        return made;
    });
}

bool TServerStore::Answers() const {
    try {
        return Watched([&](TCallWatch::Call&) {
            QSqlQuery q(Database());
            return q.exec(QStringLiteral("SELECT 1")) && q.next();
        });
    } catch (const StoreError&) {
        return false;
    }
}

void TServerStore::Remove(const QString& uid, const QString& keptBy) {
    RefuseIfReadOnly();
    return Watched([&]([[maybe_unused]] TCallWatch::Call& watched) {
        QSqlQuery q = Prepared(
            Database(), QStringLiteral("DELETE FROM sessions WHERE uid = ? AND station = ?"));
        q.addBindValue(uid);
        q.addBindValue(keptBy);
        Run(q, QT_TRANSLATE_NOOP("Store", "Sesija nije obrisana na serveru"));
    });
}

std::vector<SessionSummary> TServerStore::ListSessions(const QString& station) const {
    return Watched([&]([[maybe_unused]] TCallWatch::Call& watched) {
        QSqlQuery q(Database());
        q.setForwardOnly(true);
        const QString sql = SummarySelect(
            QStringLiteral("%1 ORDER BY started DESC NULLS LAST, uid DESC")
                .arg(station.isEmpty() ? QString() : QStringLiteral("WHERE station = ?")));
        if (!q.prepare(sql))
            ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Sesije nisu pročitane sa servera"),
                            q.lastError());
        if (!station.isEmpty())
            q.addBindValue(station);
        Run(q, QT_TRANSLATE_NOOP("Store", "Sesije nisu pročitane sa servera"));
        std::vector<SessionSummary> list;
        while (q.next()) {
            try {
                list.push_back(ReadKeptSummary(q));
            } catch (const StoreError&) {
                // A session of a kind a later version writes: this one cannot show it.
            }
        }
        return list;
    });
}

Session TServerStore::LoadSession(const QString& uid, const QString& keptBy) const {
    return Watched([&]([[maybe_unused]] TCallWatch::Call& watched) {
        QSqlQuery head =
            Prepared(Database(), SummarySelect(QStringLiteral("WHERE uid = ? AND station = ?")));
        head.addBindValue(uid);
        head.addBindValue(keptBy);
        Run(head, QT_TRANSLATE_NOOP("Store", "Sesija nije pročitana sa servera"));
        if (!head.next())
            throw StoreError(QT_TRANSLATE_NOOP("Store", "Sesija više ne postoji na serveru."));
        Session session;
        session.header = ReadKeptSummary(head).header;
        QSqlQuery q = Prepared(Database(), QStringLiteral("SELECT %1 FROM rows WHERE session = ? "
                                                          "AND station = ? ORDER BY position")
                                               .arg(RowColumnList()));
        q.setForwardOnly(true);
        q.addBindValue(uid);
        q.addBindValue(keptBy);
        Run(q, QT_TRANSLATE_NOOP("Store", "Rezultati nisu pročitani sa servera"));
        session.rows = ReadRows(q, Unreadable::LeaveOut);
        return session;
    });
}

QStringList TServerStore::Stations() const {
    return Watched([&]([[maybe_unused]] TCallWatch::Call& watched) {
        QSqlQuery q(Database());
        if (!q.exec(QStringLiteral("SELECT DISTINCT station FROM sessions ORDER BY station")))
            ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Stanice nisu pročitane sa servera"),
                            q.lastError());
        QStringList stations;
        while (q.next())
            stations << q.value(0).toString();
        return stations;
    });
}

} // namespace store
