/*
 * Turns Qt SQL failures into StoreError and wraps two resources: a uniquely named connection,
 * removed with its owner, and a transaction that rolls back unless committed.
 */
#include "SqlSteps.h"

#include "StoreError.h"

#include <QSqlError>
#include <QVariant>
#include <atomic>
#include <utility>

namespace store {

void ThrowStoreError(const char* what, const QSqlError& error, const QStringList& arguments) {
    // The database's own text is preferred; the driver's text is used when it gives none.
    QString reason = error.databaseText();
    if (reason.isEmpty())
        reason = error.driverText();
    throw StoreError(what, arguments, reason);
}

void Run(QSqlQuery& query, const char* what) {
    if (!query.exec())
        ThrowStoreError(what, query.lastError());
}

QSqlQuery Prepared(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.prepare(sql))
        ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Upit nije pripremljen"), query.lastError());
    return query;
}

void Run(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql))
        ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Upis u bazu nije uspeo"), query.lastError());
}

TConnection::TConnection(const QString& driver) {
    // The atomic counter gives each connection a distinct name, such as "tavulin-0" then
    // "tavulin-1", even across threads.
    static std::atomic<int> next{0};
    name_ = QStringLiteral("tavulin-%1").arg(next++);
    QSqlDatabase::addDatabase(driver, name_);
}

TConnection::~TConnection() {
    Close();
}

// The moved-from object is left with an empty name, so its destructor's Close does nothing.
TConnection::TConnection(TConnection&& other) noexcept : name_(std::exchange(other.name_, {})) {}

TConnection& TConnection::operator=(TConnection&& other) noexcept {
    if (this != &other) {
        Close();
        name_ = std::exchange(other.name_, {});
    }
    return *this;
}

QSqlDatabase TConnection::Database() const {
    return QSqlDatabase::database(name_, false);
}

void TConnection::Close() {
    if (name_.isEmpty())
        return;
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
}

Transaction::Transaction(QSqlDatabase db) : db_(std::move(db)) {
    if (!db_.transaction())
        ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Baza je zauzeta"), db_.lastError());
}

Transaction::~Transaction() {
    // A Commit that throws never clears open_, so a failed commit is still rolled back here.
    if (open_)
        db_.rollback();
}

void Transaction::Commit() {
    if (!db_.commit())
        ThrowStoreError(QT_TRANSLATE_NOOP("Store", "Upis u bazu nije uspeo"), db_.lastError());
    open_ = false;
}

} // namespace store
