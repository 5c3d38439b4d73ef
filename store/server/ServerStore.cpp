#include "ServerStore.h"

#include "SchemaSteps.h"
#include "SqlSteps.h"
#include "StoreError.h"
#include "StoredColumns.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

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
    // An edited row's time as it was measured.
    AddRowColumn(Dialect::Postgres, "measured_ms"),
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
    if (text.contains(QLatin1String("Connection refused")) ||
        text.contains(QLatin1String("could not connect")) ||
        text.contains(QLatin1String("timeout")) ||
        text.contains(QLatin1String("could not translate host name")))
        return StoreError(QT_TRANSLATE_NOOP("Store", "Server baze %1 nije dostupan."), {server});
    return StoreError(QT_TRANSLATE_NOOP("Store", "Server baze %1 ne može da se otvori"), {server},
                      error.databaseText().trimmed());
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

QString SummarySelect(const QString& rest) {
    return QStringLiteral("SELECT %1 FROM sessions %2")
        .arg(SummaryColumnList(Dialect::Postgres), rest);
}

} // namespace

TServerStore::TServerStore(const ServerAddress& address)
    : address_(address), connection_(QStringLiteral("QPSQL")) {
    QSqlDatabase db = connection_.Database();
    if (!db.isValid())
        throw StoreError(QT_TRANSLATE_NOOP(
            "Store", "Program nema upravljački program za PostgreSQL (libqt6sql6-psql)."));
    db.setHostName(address.host);
    db.setPort(address.port);
    db.setUserName(address.user);
    db.setDatabaseName(address.database);
    // A server that does not answer must not hold the window for long.
    db.setConnectOptions(QStringLiteral("connect_timeout=3;application_name=tavulin"));
    if (!db.open())
        throw ConnectProblem(address, db.lastError());
    Migrate();
}

TServerStore::~TServerStore() = default;

QSqlDatabase TServerStore::Database() const {
    return connection_.Database();
}

void TServerStore::RefuseIfReadOnly() const {
    if (readOnly_)
        throw StoreError(QT_TRANSLATE_NOOP(
            "Store", "Baza na serveru je iz novije verzije programa i ne menja se."));
}

void TServerStore::Migrate() {
    if (MigrateSchema(Database(), Steps, VersionTable) <= SchemaVersion)
        return;
    readOnly_ = true;
    notice_ = StoreMessage(QT_TRANSLATE_NOOP("Store", "Baza na serveru %1 je iz novije verzije "
                                                      "programa: samo se čita, a novi "
                                                      "rezultati se čuvaju na ovom računaru."),
                           {address_.Shown()});
}

void TServerStore::Upload(const SessionHeader& h, const SessionFigures& f,
                          std::span<const SessionRow> rows, std::size_t from) {
    RefuseIfReadOnly();
    const QSqlDatabase db = Database();
    Transaction t(db);
    const QStringList columns = HeaderColumnNames() + FigureColumnNames();
    QStringList updates;
    for (const QString& name : HeaderColumnNames(Changing::Only) + FigureColumnNames())
        updates << QStringLiteral("%1 = excluded.%1").arg(name);
    QSqlQuery session = Prepared(
        db,
        QStringLiteral("INSERT INTO sessions (%1) VALUES (%2) ON CONFLICT (uid) DO UPDATE SET %3")
            .arg(columns.join(QStringLiteral(", ")), Placeholders(std::size_t(columns.size())),
                 updates.join(QStringLiteral(", "))));
    for (const HeaderColumn& c : HeaderColumns)
        session.addBindValue(Bound(Stored(h, c, Dialect::Postgres), TypeOf(c)));
    for (const FigureColumn& c : FigureColumns)
        session.addBindValue(Bound(Stored(f, c), TypeOf(c)));
    Run(session, QT_TRANSLATE_NOOP("Store", "Sesija nije poslata na server"));

    QSqlQuery drop =
        Prepared(db, QStringLiteral("DELETE FROM rows WHERE session = ? AND position >= ?"));
    drop.addBindValue(h.uid);
    drop.addBindValue(qlonglong(from));
    Run(drop, QT_TRANSLATE_NOOP("Store", "Rezultati nisu poslati na server"));

    for (std::size_t start = 0; start < rows.size(); start += RowsPerInsert) {
        const std::size_t count = std::min(RowsPerInsert, rows.size() - start);
        const QString values = QStringLiteral("(%1)").arg(Placeholders(RowColumns.size() + 2));
        QString sql =
            QStringLiteral("INSERT INTO rows (session, position, %1) VALUES ").arg(RowColumnList());
        for (std::size_t i = 0; i < count; ++i)
            sql += (i ? QStringLiteral(",") : QString()) + values;
        QSqlQuery insert = Prepared(db, sql);
        for (std::size_t i = start; i < start + count; ++i) {
            insert.addBindValue(h.uid);
            insert.addBindValue(qlonglong(from + i));
            for (const RowColumn& c : RowColumns)
                insert.addBindValue(Bound(Stored(rows[i], c), TypeOf(c)));
        }
        Run(insert, QT_TRANSLATE_NOOP("Store", "Rezultati nisu poslati na server"));
    }
    t.Commit();
}

void TServerStore::Remove(const QString& uid) {
    RefuseIfReadOnly();
    QSqlQuery q = Prepared(Database(), QStringLiteral("DELETE FROM sessions WHERE uid = ?"));
    q.addBindValue(uid);
    Run(q, QT_TRANSLATE_NOOP("Store", "Sesija nije obrisana na serveru"));
}

std::vector<SessionSummary> TServerStore::ListSessions(const QString& station) const {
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
            list.push_back(ReadSummary(q, Dialect::Postgres));
        } catch (const StoreError&) {
            // A session of a kind a later version writes: this one cannot show it.
        }
    }
    return list;
}

Session TServerStore::LoadSession(const QString& uid) const {
    QSqlQuery head = Prepared(Database(), SummarySelect(QStringLiteral("WHERE uid = ?")));
    head.addBindValue(uid);
    Run(head, QT_TRANSLATE_NOOP("Store", "Sesija nije pročitana sa servera"));
    if (!head.next())
        throw StoreError(QT_TRANSLATE_NOOP("Store", "Sesija više ne postoji na serveru."));
    Session session;
    session.header = ReadSummary(head, Dialect::Postgres).header;
    QSqlQuery q = Prepared(Database(),
                           QStringLiteral("SELECT %1 FROM rows WHERE session = ? ORDER BY position")
                               .arg(RowColumnList()));
    q.setForwardOnly(true);
    q.addBindValue(uid);
    Run(q, QT_TRANSLATE_NOOP("Store", "Rezultati nisu pročitani sa servera"));
    session.rows = ReadRows(q, Unreadable::LeaveOut);
    return session;
}

QStringList TServerStore::Stations() const {
    QSqlQuery q(Database());
    if (!q.exec(QStringLiteral("SELECT DISTINCT station FROM sessions ORDER BY station")))
        ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Stanice nisu pročitane sa servera"),
                        q.lastError());
    QStringList stations;
    while (q.next())
        stations << q.value(0).toString();
    return stations;
}

} // namespace store
