#include "StoreFile.h"

#include "SchemaSteps.h"
#include "SqlSteps.h"
#include "StoreError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QVariant>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace store {

namespace {

// The file's schema, a step for each version.
const std::vector<SchemaStep> Steps{
    [](const QSqlDatabase& db) {
        Run(db,
            QStringLiteral(
                "CREATE TABLE sessions ("
                " id INTEGER PRIMARY KEY, uid TEXT NOT NULL UNIQUE, kind TEXT NOT NULL,"
                " station TEXT NOT NULL, participant TEXT NOT NULL DEFAULT '',"
                " started TEXT NOT NULL, ended TEXT NOT NULL, settings TEXT NOT NULL DEFAULT '',"
                " n INTEGER NOT NULL DEFAULT 0, mean REAL NOT NULL DEFAULT 0,"
                " median REAL NOT NULL DEFAULT 0, deviation REAL NOT NULL DEFAULT 0,"
                " fastest REAL NOT NULL DEFAULT 0, slowest REAL NOT NULL DEFAULT 0)"));
        Run(db, QStringLiteral("CREATE INDEX sessions_by_start ON sessions (started)"));
        Run(db,
            QStringLiteral(
                "CREATE TABLE rows ("
                " session INTEGER NOT NULL REFERENCES sessions (id), position INTEGER NOT NULL,"
                " kind TEXT NOT NULL, trial REAL NOT NULL, ms REAL NOT NULL, at INTEGER NOT NULL,"
                " cycles_ms REAL, reported_ms REAL, PRIMARY KEY (session, position)) WITHOUT "
                "ROWID"));
    },
    // A false start may have no time: the rows table is rebuilt with ms allowed to be NULL
    // (SQLite cannot drop a column's NOT NULL in place).
    [](const QSqlDatabase& db) {
        Run(db, QStringLiteral(
                    "CREATE TABLE rows_2 ("
                    " session INTEGER NOT NULL REFERENCES sessions (id), position INTEGER NOT NULL,"
                    " kind TEXT NOT NULL, trial REAL NOT NULL, ms REAL, at INTEGER NOT NULL,"
                    " cycles_ms REAL, reported_ms REAL, PRIMARY KEY (session, position)) WITHOUT "
                    "ROWID"));
        Run(db, QStringLiteral("INSERT INTO rows_2 SELECT session, position, kind, trial, ms, at, "
                               "cycles_ms, reported_ms FROM rows"));
        Run(db, QStringLiteral("DROP TABLE rows"));
        Run(db, QStringLiteral("ALTER TABLE rows_2 RENAME TO rows"));
    },
    [](const QSqlDatabase& db) {
        // The changes a station has not yet sent to the lab server, in the order made.
        Run(db, QStringLiteral("CREATE TABLE outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                               " uid TEXT NOT NULL, from_position INTEGER NOT NULL)"));
    },
    [](const QSqlDatabase& db) {
        // What each measured time counts from, and how far it may be off; NULL in older rows.
        Run(db, QStringLiteral("ALTER TABLE rows ADD COLUMN onset TEXT"));
        Run(db, QStringLiteral("ALTER TABLE rows ADD COLUMN uncertainty_ms REAL"));
    },
    [](const QSqlDatabase& db) {
        // Whether the outbox has been kept since the store last ran without a server: the
        // sessions made before are queued once when it starts again.
        Run(db, QStringLiteral("CREATE TABLE outbox_kept (kept INTEGER NOT NULL)"));
        Run(db, QStringLiteral("INSERT INTO outbox_kept VALUES (0)"));
    },
    // An edited row's time as it was measured.
    AddRowColumn(Dialect::Sqlite, "measured_ms"),
    // What answered each response.
    AddRowColumn(Dialect::Sqlite, "device"),
    [](const QSqlDatabase& db) {
        // The servers this store has sent every session to, by the identity their schema was
        // made with; a single mark for the file sent nothing to a server met later.
        Run(db, QStringLiteral("CREATE TABLE sent_whole (server TEXT PRIMARY KEY)"));
        Run(db, QStringLiteral("DROP TABLE outbox_kept"));
    },
};

// SQLite's result codes that mean the file itself is bad, as opposed to busy or unreachable.
bool MeansDamage(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("11") || code == QLatin1String("26");
}

bool HasDatabaseHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // unreadable is not proof of damage: opening will say why
    if (file.size() == 0)
        return true;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

// Moves the file and its journal files aside under one new name; returns that name.
QString MoveAside(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = QStringLiteral("%1.damaged-%2").arg(path, stamp);
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QStringLiteral("%1.damaged-%2-%3").arg(path, stamp).arg(n);
    if (!QFile::rename(path, target))
        throw StoreError(QT_TRANSLATE_NOOP("Store", "Oštećena baza %1 ne može da se skloni."),
                         {path});
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString journal = path + QLatin1String(suffix);
        if (QFileInfo::exists(journal))
            QFile::rename(journal, target + QLatin1String(suffix));
    }
    return target;
}

TConnection Connect(const QString& path) {
    TConnection connection(QStringLiteral("QSQLITE"));
    QSqlDatabase db = connection.Database();
    if (!db.isValid())
        throw StoreError(QT_TRANSLATE_NOOP(
            "Store", "Program nema upravljački program za SQLite (libqt6sql6-sqlite)."));
    db.setDatabaseName(path);
    // A second window writing at the same moment waits for it instead of failing.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Baza %1 ne može da se otvori"), db.lastError(),
                        {path});
    return connection;
}

// True when the file passes its integrity check; raises StoreError when it cannot be checked
// for a reason other than damage.
bool PassesIntegrityCheck(const QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
        if (MeansDamage(q.lastError()))
            return false;
        ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Baza ne može da se pročita"), q.lastError());
    }
    return q.next() && q.value(0).toString() == QLatin1String("ok");
}

int UserVersion(const QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Baza ne može da se pročita"), q.lastError());
    return q.value(0).toInt();
}

// SQLite keeps the version in the file's header.
const SchemaVersionPlace UserVersionPlace{
    UserVersion, [](const QSqlDatabase& db, int version) {
        Run(db, QStringLiteral("PRAGMA user_version = %1").arg(version));
    }};

} // namespace

class StoreOpener {
public:
    static std::unique_ptr<TResultsStore> Make(const QString& path, TConnection connection,
                                               bool readOnly) {
        return std::unique_ptr<TResultsStore>(
            new TResultsStore(path, std::move(connection), readOnly));
    }
};

namespace {

// What the damaged store at `aside` still owed the server, read as far as it can be: the
// sessions its outbox names, and the ones deleted since. Raises StoreError where it cannot.
struct Owed {
    std::vector<Session> sessions;
    std::vector<QString> deleted;
    bool Empty() const { return sessions.empty() && deleted.empty(); }
};

Owed ReadOwed(const QString& aside) {
    TConnection connection(QStringLiteral("QSQLITE"));
    QSqlDatabase db = connection.Database();
    // Read as it lies: no journal files made beside it, no locks taken.
    db.setDatabaseName(QUrl::fromLocalFile(aside).toString(QUrl::FullyEncoded) +
                       QStringLiteral("?immutable=1"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    if (!db.open())
        ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Baza %1 ne može da se otvori"), db.lastError(),
                        {aside});
    QSqlQuery q(db);
    const auto read = [&](const QString& sql) {
        if (!q.exec(sql))
            ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Baza ne može da se pročita"),
                            q.lastError());
    };
    read(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'outbox'"));
    if (!q.next() || q.value(0).toInt() == 0)
        return {};
    read(QStringLiteral("SELECT uid FROM outbox GROUP BY uid ORDER BY min(seq)"));
    QStringList uids;
    while (q.next())
        uids << q.value(0).toString();
    q = QSqlQuery();
    db = QSqlDatabase();
    const auto damaged = StoreOpener::Make(aside, std::move(connection), true);
    Owed owed;
    for (const QString& uid : uids) {
        if (const std::optional<SessionSummary> s = damaged->FindSession(uid))
            owed.sessions.push_back(damaged->LoadSession(s->id));
        else
            owed.deleted.push_back(uid);
    }
    return owed;
}

} // namespace

void MakeStoreFolder(const QString& path) {
    const QFileInfo info(path);
    // The sessions name people: a folder and a file the program makes are its user's alone.
    const bool newFolder = !QFileInfo::exists(info.absolutePath());
    if (!QDir().mkpath(info.absolutePath()))
        throw StoreError(QT_TRANSLATE_NOOP("Store", "Fascikla %1 ne može da se napravi."),
                         {info.absolutePath()});
    if (newFolder)
        QFile::setPermissions(info.absolutePath(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

namespace {

// A damaged store moved aside hands what it owed the server to the new one, or the notice says
// plainly that it could not.
void HandOver(const QString& aside, TResultsStore& store, StoreMessage& notice) {
    try {
        const Owed owed = ReadOwed(aside);
        if (owed.Empty())
            return;
        store.TakeOver(owed.sessions, owed.deleted);
        notice = StoreMessage::Because(QT_TRANSLATE_NOOP("Store", "%1 Promene koje nisu bile "
                                                                  "poslate na server prenete su u "
                                                                  "novu bazu."),
                                       notice);
    } catch (const StoreError&) {
        notice = StoreMessage::Because(
            QT_TRANSLATE_NOOP("Store", "%1 Iz oštećene baze ne mogu da se pročitaju promene koje "
                                       "nisu bile poslate na server: one neće biti poslate."),
            notice);
    }
}

} // namespace

OpenedStore OpenStoreFile(const QString& path) {
    MakeStoreFolder(path);
    // Made empty and private before SQLite opens it; its journal files take its mode.
    if (const int fd =
            ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
        fd >= 0) {
        ::close(fd);
        // Journal files beside a file made just now are of one deleted while it was open:
        // SQLite would take their pages into the new one.
        for (const char* suffix : {"-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
    }

    OpenedStore opened;
    QString aside;
    const auto moveAside = [&] {
        const QString target = MoveAside(path);
        aside = target;
        opened.notice = StoreMessage(QT_TRANSLATE_NOOP("Store", "Baza rezultata %1 je oštećena; "
                                                                "premeštena je u %2, a rezultati "
                                                                "se čuvaju u novoj bazi."),
                                     {path, target});
    };
    if (!HasDatabaseHeader(path))
        moveAside();

    TConnection connection = Connect(path);
    QSqlDatabase db = connection.Database();
    if (!PassesIntegrityCheck(db)) {
        db = QSqlDatabase();
        { const TConnection damaged = std::move(connection); } // closed before the file moves
        moveAside();
        connection = Connect(path);
        db = connection.Database();
    }

    const int version = UserVersion(db);
    const bool readOnly = version > TResultsStore::SchemaVersion;
    if (readOnly) {
        opened.notice = StoreMessage(QT_TRANSLATE_NOOP("Store", "Baza rezultata %1 je iz novije "
                                                                "verzije programa: samo se čita, a "
                                                                "novi rezultati se ne čuvaju."),
                                     {path});
    } else {
        // Every commit reaches the disk before it returns: a power cut keeps what was shown.
        Run(db, QStringLiteral("PRAGMA journal_mode = WAL"));
        Run(db, QStringLiteral("PRAGMA synchronous = FULL"));
        if (version < TResultsStore::SchemaVersion)
            MigrateSchema(db, Steps, UserVersionPlace);
    }
    db = QSqlDatabase();
    opened.store = StoreOpener::Make(path, std::move(connection), readOnly);
    if (!aside.isEmpty() && HasDatabaseHeader(aside))
        HandOver(aside, *opened.store, opened.notice);
    return opened;
}

QString DefaultStorePath() {
    // The generic folder plus our own name: the application folder would nest a second one
    // under the organisation's.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tavulin/results.sqlite");
}

} // namespace store
