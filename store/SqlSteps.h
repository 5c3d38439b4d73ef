#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace store {

// A failed database step: `what` is a text marked in the "Store" context, filled from
// `arguments`, and the driver's own words follow it.
[[noreturn]] void ThrowStoreError(const char* what, const QSqlError& error,
                                  const QStringList& arguments = {});

// Runs one statement; raises StoreError, saying `what` failed (a marked text), when it fails.
void Run(QSqlQuery& query, const char* what);
QSqlQuery Prepared(const QSqlDatabase& db, const QString& sql);
void Run(const QSqlDatabase& db, const QString& sql);

// A connection of Qt's database layer under a name of its own, closed and removed with this
// object. Qt keeps connections by name, one thread each: every store's connection gets one.
class TConnection {
public:
    // A new connection through `driver` ("QSQLITE", "QPSQL"), not yet open; Database() is not
    // valid when the program lacks the driver.
    explicit TConnection(const QString& driver);
    ~TConnection();
    TConnection(TConnection&& other) noexcept;
    TConnection& operator=(TConnection&& other) noexcept;

    QSqlDatabase Database() const;

private:
    void Close();
    QString name_;
};

// One transaction: committed by Commit, rolled back when left otherwise.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    QSqlDatabase db_;
    bool open_ = true;
};

} // namespace store
