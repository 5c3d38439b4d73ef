#pragma once

#include "ServerAddress.h"

#include <QString>
#include <QTemporaryDir>
#include <sys/types.h>
#include <vector>

// A PostgreSQL server of its own in a temporary folder, on a free loopback port, for the tests
// and benchmarks of the lab store. As root it runs as nobody, since the server refuses root.
// Its one user "lab" has the password Password; the database "lab" is made empty.
class TLabServer {
public:
    static constexpr const char* Password = "lab-secret";

    // A durable server syncs every commit to the disk, as a lab's does; the tests' does not.
    explicit TLabServer(bool durable = false);
    ~TLabServer();
    TLabServer(const TLabServer&) = delete;
    TLabServer& operator=(const TLabServer&) = delete;

    void Start();
    // Stops at once, dropping every connection, as a server going away does.
    void Stop();
    bool Running() const { return running_; }
    // Stops every process of the server with SIGSTOP, as a machine that hangs: connections
    // stay open and nothing answers. Thaw lets them go on.
    void Freeze();
    void Thaw();
    // A client's request waits unread in one of the server's connections: a frozen server
    // has been asked something.
    bool HasUnreadRequest() const;
    // Turns TLS on with a certificate for 127.0.0.1 made now, signed by itself; returns its
    // file, the one a client trusts. DisableTls turns it off again.
    QString EnableTls();
    void DisableTls();

    int Port() const { return port_; }
    store::ServerAddress Address(const QString& database = QStringLiteral("lab")) const;
    QString Url(const QString& database = QStringLiteral("lab")) const;
    // Runs SQL as the server's owner, through psql on the Unix socket; returns psql's output.
    QString Sql(const QString& sql, const QString& database = QStringLiteral("lab")) const;
    // The same as another role; fails, throwing, where the server refuses the statement.
    QString SqlAs(const QString& role, const QString& sql, const QString& database) const;

private:
    // The postmaster and its children, by process id.
    std::vector<pid_t> Processes() const;
    void ReloadUntil(const QString& setting, const QString& value);
    QString Bin(const char* program) const;
    QString Run(const QString& program, const QStringList& arguments, bool asServerUser) const;

    QTemporaryDir folder_;
    QString data_;
    int port_ = 0;
    bool durable_ = false;
    bool running_ = false;
};
