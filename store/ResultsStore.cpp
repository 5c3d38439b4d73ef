/*
 * Implements the store's sessions and rows on a SQLite connection. Each changing method refuses a
 * read-only file, opens a Transaction, runs its statements and commits, so a throw before the
 * commit leaves the transaction uncommitted. Headers and figures go through the Qt SQL layer as
 * prepared queries. Rows go straight through the sqlite3 handle of the same connection, and so
 * inside the same transaction. The changing methods that are given a session id call NoteChange
 * before the commit, so an outbox entry lands together with its change, and the file's device and
 * inode are taken at construction for Replaced to compare against.
 */
#include "ResultsStore.h"

#include "SqlSteps.h"
#include "StoreError.h"
#include "StoredColumns.h"

#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <memory>
#include <sqlite3.h>
#include <string_view>
#include <sys/stat.h>
#include <tuple>

namespace store {

namespace {

// Raises StoreError with the connection's own last error text, for failures of the direct sqlite3
// calls, which have no QSqlError to pass on.
[[noreturn]] void ThrowSqliteError(sqlite3* db) {
    throw StoreError(QT_TRANSLATE_NOOP("Store", "Rezultat nije upisan"), {},
                     QString::fromUtf8(sqlite3_errmsg(db)));
}

// The id follows the summary's columns.
const int IdColumn = int(HeaderColumns.size() + FigureColumns.size());

QString SummarySelect(const QString& rest) {
    return QStringLiteral("SELECT %1, id FROM sessions %2")
        .arg(SummaryColumnList(Dialect::Sqlite), rest);
}

SessionSummary ReadSummaryWithId(const QSqlQuery& q) {
    SessionSummary s = ReadSummary(q, Dialect::Sqlite);
    // ReadSummary fills everything but the id, which is read from the extra column SummarySelect
    // appends; with, say, 10 header and 4 figure columns it sits at index 14.
    s.id = q.value(IdColumn).toLongLong();
    return s;
}

// Binds one stored value to the 1-based parameter `column` by its variant alternative, and any
// other alternative binds NULL; returns the sqlite3 result code.
int BindStored(sqlite3_stmt* statement, int column, const StoredValue& value) {
    if (const auto* v = std::get_if<double>(&value))
        return sqlite3_bind_double(statement, column, *v);
    if (const auto* v = std::get_if<std::int64_t>(&value))
        return sqlite3_bind_int64(statement, column, *v);
    // SQLITE_STATIC lets SQLite read the view's characters in place, so they must stay valid until
    // the step that uses them.
    if (const auto* v = std::get_if<std::string_view>(&value))
        return sqlite3_bind_text(statement, column, v->data(), int(v->size()), SQLITE_STATIC);
    if (const auto* v = std::get_if<QString>(&value)) {
        // This UTF-8 copy is destroyed at the end of the block, before the statement is stepped,
        // so SQLITE_TRANSIENT makes SQLite take its own copy.
        const QByteArray utf8 = v->toUtf8();
        return sqlite3_bind_text(statement, column, utf8.constData(), int(utf8.size()),
                                 SQLITE_TRANSIENT);
    }
    return sqlite3_bind_null(statement, column);
}

} // namespace

namespace {

// The file at `path` as the system names it; nothing where there is none.
std::optional<std::pair<std::uint64_t, std::uint64_t>> FileIdentity(const QString& path) {
    // Any failing stat, for example on a missing file, gives no identity.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return std::pair{std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)};
}

} // namespace

TResultsStore::TResultsStore(QString path, TConnection connection, bool readOnly)
    : path_(std::move(path)), connection_(std::move(connection)), readOnly_(readOnly) {
    // When the file cannot be stat'ed now, device_ and inode_ stay 0.
    if (const auto identity = FileIdentity(path_))
        std::tie(device_, inode_) = *identity;
}

bool TResultsStore::Replaced() const {
    // A file that no longer stats gives nullopt, which never equals a pair, so a deleted or moved
    // file counts as replaced.
    return FileIdentity(path_) != std::pair{device_, inode_};
}

TResultsStore::~TResultsStore() = default;

QSqlDatabase TResultsStore::Database() const {
    return connection_.Database();
}

void TResultsStore::RefuseIfReadOnly() const {
    if (readOnly_)
        throw StoreError(QT_TRANSLATE_NOOP(
            "Store", "Baza rezultata je iz novije verzije programa i ne menja se."));
}

std::int64_t TResultsStore::InsertSession(const SessionHeader& h) {
    QSqlQuery q = Prepared(Database(), QStringLiteral("INSERT INTO sessions (%1) VALUES (%2)")
                                           .arg(HeaderColumnNames().join(QStringLiteral(", ")),
                                                Placeholders(HeaderColumns.size())));
    for (const HeaderColumn& c : HeaderColumns)
        q.addBindValue(Bound(Stored(h, c, Dialect::Sqlite), TypeOf(c)));
    Run(q, QT_TRANSLATE_NOOP("Store", "Sesija nije upisana"));
    // The id of the row this insert just created.
    return q.lastInsertId().toLongLong();
}

std::int64_t TResultsStore::EnsureSession(const SessionHeader& header) {
    RefuseIfReadOnly();
    // The lookup runs outside any transaction; only the insert is transactional, and it commits at
    // once so the id is durable on return.
    QSqlQuery find = Prepared(Database(), QStringLiteral("SELECT id FROM sessions WHERE uid = ?"));
    find.addBindValue(header.uid);
    Run(find, QT_TRANSLATE_NOOP("Store", "Sesija nije pročitana"));
    if (find.next())
        return find.value(0).toLongLong();
    Transaction t(Database());
    const std::int64_t id = InsertSession(header);
    t.Commit();
    return id;
}

// Rows go in through SQLite's own interface: a million of them would spend seconds in the
// generic layer's per-value bookkeeping.
void TResultsStore::InsertRows(std::int64_t id, std::span<const SessionRow> rows,
                               std::size_t from) {
    // The direct interface needs the raw sqlite3 handle; Qt's SQLite driver hands it over as a
    // QVariant typed sqlite3*, and anything else is refused before a row is written.
    const QVariant handle = Database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw StoreError(QT_TRANSLATE_NOOP("Store", "Baza rezultata nije SQLite baza."));
    sqlite3* db = *static_cast<sqlite3* const*>(handle.constData());
    sqlite3_stmt* raw = nullptr;
    const QByteArray sql = QStringLiteral("INSERT INTO rows (session, position, %1) VALUES (%2)")
                               .arg(RowColumnList(), Placeholders(RowColumns.size() + 2))
                               .toUtf8();
    // Prepared once and reused for every row; the unique_ptr finalizes it on every exit, including
    // the throws below.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
        ThrowSqliteError(db);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    // Each inserted row takes its index in `rows` as its position, so rows 5 to 7 appended after a
    // `from` of 5 get positions 5, 6 and 7.
    for (std::size_t i = from; i < rows.size(); ++i) {
        // Parameters 1 and 2 are session and position, and the row columns follow from 3 in
        // RowColumns order, matching RowColumnList; a failed bind stops the binding of the rest.
        bool bound = sqlite3_bind_int64(raw, 1, id) == SQLITE_OK &&
                     sqlite3_bind_int64(raw, 2, sqlite3_int64(i)) == SQLITE_OK;
        for (std::size_t c = 0; bound && c < RowColumns.size(); ++c)
            bound = BindStored(raw, int(c) + 3, Stored(rows[i], RowColumns[c])) == SQLITE_OK;
        if (!bound || sqlite3_step(raw) != SQLITE_DONE)
            ThrowSqliteError(db);
        // Reset lets the same statement step again; every parameter is bound anew on the next
        // pass.
        sqlite3_reset(raw);
    }
}

void TResultsStore::UpdateHeader(std::int64_t id, const SessionHeader& h,
                                 std::span<const SessionRow> rows) {
    // The figures come from the result times of all the rows, not only the appended ones, so the
    // whole span is needed here.
    const SessionFigures f = ComputeFigures(ResultTimes(rows));
    QStringList sets;
    // Only the columns marked as changing are set; the binds below must follow this same order:
    // changing header columns, then figures, then the id.
    for (const QString& name : HeaderColumnNames(Changing::Only) + FigureColumnNames())
        sets << name + QStringLiteral(" = ?");
    QSqlQuery q = Prepared(
        Database(),
        QStringLiteral("UPDATE sessions SET %1 WHERE id = ?").arg(sets.join(QStringLiteral(", "))));
    for (const HeaderColumn& c : HeaderColumns)
        if (c.changes)
            q.addBindValue(Bound(Stored(h, c, Dialect::Sqlite), TypeOf(c)));
    for (const FigureColumn& c : FigureColumns)
        q.addBindValue(Bound(Stored(f, c), TypeOf(c)));
    q.addBindValue(qlonglong(id));
    Run(q, QT_TRANSLATE_NOOP("Store", "Sesija nije upisana"));
}

void TResultsStore::WriteRows(std::int64_t id, const SessionHeader& header,
                              std::span<const SessionRow> rows, std::size_t keep) {
    RefuseIfReadOnly();
    Transaction t(Database());
    // Deleting from `keep` on and then inserting from `keep` on replaces the tail; with keep 0 all
    // the session's rows are rewritten, and the outbox entry names `keep` as where the rows to
    // send start.
    QSqlQuery drop = Prepared(
        Database(), QStringLiteral("DELETE FROM rows WHERE session = ? AND position >= ?"));
    drop.addBindValue(qlonglong(id));
    drop.addBindValue(qlonglong(keep));
    Run(drop, QT_TRANSLATE_NOOP("Store", "Rezultati nisu izmenjeni"));
    InsertRows(id, rows, keep);
    UpdateHeader(id, header, rows);
    NoteChange(id, std::int64_t(keep));
    t.Commit();
}

void TResultsStore::SetParticipant(std::int64_t id, const QString& participant) {
    RefuseIfReadOnly();
    Transaction t(Database());
    QSqlQuery q =
        Prepared(Database(), QStringLiteral("UPDATE sessions SET participant = ? WHERE id = ?"));
    // A null QString is bound as an empty string, so the column gets '' rather than NULL.
    q.addBindValue(participant.isNull() ? QStringLiteral("") : participant);
    q.addBindValue(qlonglong(id));
    Run(q, QT_TRANSLATE_NOOP("Store", "Učesnik nije upisan"));
    // With no `from`, the entry's position is the session's row count, so only the header is sent
    // again.
    NoteChange(id, std::nullopt);
    t.Commit();
}

void TResultsStore::DeleteSessions(std::span<const std::int64_t> ids) {
    RefuseIfReadOnly();
    Transaction t(Database());
    // Both deletes are prepared once and rebound for each id.
    QSqlQuery rows = Prepared(Database(), QStringLiteral("DELETE FROM rows WHERE session = ?"));
    QSqlQuery sessions = Prepared(Database(), QStringLiteral("DELETE FROM sessions WHERE id = ?"));
    for (const std::int64_t id : ids) {
        // This runs before the deletes because NoteChange reads the uid from the sessions row,
        // which is gone afterwards; the -1 marks a deletion.
        NoteChange(id, -1);
        rows.bindValue(0, qlonglong(id));
        Run(rows, QT_TRANSLATE_NOOP("Store", "Sesija nije obrisana"));
        sessions.bindValue(0, qlonglong(id));
        Run(sessions, QT_TRANSLATE_NOOP("Store", "Sesija nije obrisana"));
    }
    t.Commit();
}

std::vector<SessionSummary> TResultsStore::ListSessions() const {
    QSqlQuery q(Database());
    q.setForwardOnly(true);
    // A plain query, since nothing is bound; sessions that start at the same time fall back to the
    // higher id first.
    if (!q.exec(SummarySelect(QStringLiteral("ORDER BY started DESC, id DESC"))))
        ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Sesije nisu pročitane"), q.lastError());
    std::vector<SessionSummary> list;
    while (q.next())
        list.push_back(ReadSummaryWithId(q));
    return list;
}

Session TResultsStore::LoadSession(std::int64_t id) const {
    QSqlQuery head = Prepared(Database(), SummarySelect(QStringLiteral("WHERE id = ?")));
    head.addBindValue(qlonglong(id));
    Run(head, QT_TRANSLATE_NOOP("Store", "Sesija nije pročitana"));
    // A missing id is an error here, while FindSession returns nothing for a missing uid.
    if (!head.next())
        throw StoreError(QT_TRANSLATE_NOOP("Store", "Sesija više ne postoji."));
    Session session;
    // Only the header of the summary is kept; its figures are not part of a Session.
    session.header = ReadSummary(head, Dialect::Sqlite).header;
    session.rows = LoadRows(id, 0);
    return session;
}

std::vector<SessionRow> TResultsStore::LoadRows(std::int64_t id, std::size_t from) const {
    QSqlQuery q = Prepared(Database(), QStringLiteral("SELECT %1 FROM rows WHERE session = ? AND "
                                                      "position >= ? ORDER BY position")
                                           .arg(RowColumnList()));
    q.setForwardOnly(true);
    q.addBindValue(qlonglong(id));
    q.addBindValue(qlonglong(from));
    Run(q, QT_TRANSLATE_NOOP("Store", "Rezultati nisu pročitani"));
    return ReadRows(q, Unreadable::Refuse);
}

std::optional<SessionSummary> TResultsStore::FindSession(const QString& uid) const {
    QSqlQuery q = Prepared(Database(), SummarySelect(QStringLiteral("WHERE uid = ?")));
    q.addBindValue(uid);
    Run(q, QT_TRANSLATE_NOOP("Store", "Sesija nije pročitana"));
    if (!q.next())
        return std::nullopt;
    return ReadSummaryWithId(q);
}

bool TResultsStore::HasSession(const QString& uid) const {
    QSqlQuery q = Prepared(Database(), QStringLiteral("SELECT 1 FROM sessions WHERE uid = ?"));
    q.addBindValue(uid);
    Run(q, QT_TRANSLATE_NOOP("Store", "Sesija nije pročitana"));
    // True when any row matched; the selected value is never read.
    return q.next();
}

int TResultsStore::ImportSessions(std::span<const Session> sessions) {
    RefuseIfReadOnly();
    Transaction t(Database());
    int added = 0;
    for (const Session& s : sessions) {
        // Skipping by uid keeps a session imported twice from being stored twice, and `added`
        // counts only the sessions actually inserted.
        if (HasSession(s.header.uid))
            continue;
        const std::int64_t id = InsertSession(s.header);
        InsertRows(id, s.rows, 0);
        UpdateHeader(id, s.header, s.rows);
        // From 0, so the new session is queued for the server with all its rows.
        NoteChange(id, 0);
        ++added;
    }
    t.Commit();
    return added;
}

} // namespace store
