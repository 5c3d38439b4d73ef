#include "LabFixture.h"
#include "StoreError.h"

#include <cmath>

using namespace store;

using ServerStoreTest = LabFixture;

TEST_F(ServerStoreTest, CreatesTheSchemaOnceAndReadsBackWhatWasUploaded) {
    Session s = NewSession(QStringLiteral("lab-1"), 3);
    s.header.participant = QStringLiteral("Ana");
    s.rows[0].onset = Onset::Frame;
    s.rows[0].uncertaintyMs = 0.5;
    s.rows[1].onset = Onset::Drawing;
    {
        TServerStore server(Address());
        EXPECT_FALSE(server.ReadOnly());
        server.Upload(s.header, ComputeFigures(std::vector<double>{200, 201, 202}), s.rows, 0);
    }
    // A second connection finds the schema made and leaves it as it is.
    TServerStore again(Address());
    EXPECT_EQ(Sql(QStringLiteral("SELECT version FROM tavulin_schema")),
              QString::number(TServerStore::SchemaVersion));
    const std::vector<SessionSummary> list = again.ListSessions();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].header, s.header);
    EXPECT_EQ(list[0].figures.count, 3);
    EXPECT_DOUBLE_EQ(list[0].figures.mean, 201);
    const Session loaded = again.LoadSession(s.header.uid, s.header.station);
    EXPECT_EQ(loaded.header, s.header);
    EXPECT_EQ(loaded.rows, s.rows);
}

// A reply lost after the server committed makes the station send the change again.
TEST_F(ServerStoreTest, TheSameChangeTwiceIsStoredOnce) {
    TServerStore server(Address());
    Session s = NewSession(QStringLiteral("lab-1"), 5);
    const SessionFigures f = ComputeFigures(std::vector<double>{1, 2, 3, 4, 5});
    server.Upload(s.header, f, s.rows, 0);
    server.Upload(s.header, f, s.rows, 0);
    server.Upload(s.header, f, std::span(s.rows).subspan(3), 3);
    EXPECT_EQ(Sql(QStringLiteral("SELECT count(*) FROM rows")), QStringLiteral("5"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT count(*) FROM sessions")), QStringLiteral("1"));
    // A shorter session drops the rows past its end.
    server.Upload(s.header, f, {}, 2);
    EXPECT_EQ(server.LoadSession(s.header.uid, s.header.station).rows.size(), 2u);
}

// Two uploads of one session may commit in either order (a station killed while its last
// upload was on its way, started again): the newer one holds, whichever commits last.
TEST_F(ServerStoreTest, AnOlderUploadCommittingLastChangesNothing) {
    struct Case {
        const char* name;
        std::int64_t first, second; // versions, in the order they commit
        std::size_t rows;           // what the server holds after both
    };
    Session s = NewSession(QStringLiteral("lab-1"), 6);
    for (const Case& c : {Case{"OlderLast", 20, 10, 6}, Case{"NewerLast", 10, 20, 3},
                          Case{"SameTwice", 20, 20, 3}}) {
        SCOPED_TRACE(c.name);
        TServerStore server(Address());
        server.Remove(s.header.uid, s.header.station);
        // The first to commit has six rows, the second three: which holds shows in the count.
        server.Upload(s.header, ComputeFigures(std::vector<double>(6, 200)), s.rows, 0, c.first);
        server.Upload(s.header, ComputeFigures(std::vector<double>(3, 200)),
                      std::span(s.rows).first(3), 0, c.second);
        EXPECT_EQ(server.LoadSession(s.header.uid, s.header.station).rows.size(), c.rows);
        EXPECT_EQ(server.ListSessions()[0].figures.count, int(c.rows));
    }
}

TEST_F(ServerStoreTest, AServerOfTheFirstSchemaIsMigratedKeepingItsRows) {
    const Session s = NewSession(QStringLiteral("lab-1"), 2);
    {
        TServerStore make(Address());
        make.Upload(s.header, {}, s.rows, 0);
    }
    UndoLaterSteps();
    Sql(QStringLiteral(
        "ALTER TABLE rows DROP COLUMN onset, DROP COLUMN uncertainty_ms, DROP COLUMN measured_ms,"
        " DROP COLUMN device; "
        "ALTER TABLE sessions DROP COLUMN version; UPDATE tavulin_schema SET version = 1"));
    TServerStore server(Address());
    EXPECT_FALSE(server.ReadOnly());
    EXPECT_EQ(Sql(QStringLiteral("SELECT version FROM tavulin_schema")),
              QString::number(TServerStore::SchemaVersion));
    EXPECT_EQ(server.LoadSession(s.header.uid, s.header.station).rows, s.rows);
    Session more = NewSession(QStringLiteral("lab-1"), 1);
    more.rows[0].onset = Onset::Frame;
    server.Upload(more.header, {}, more.rows, 0);
    EXPECT_EQ(server.LoadSession(more.header.uid, more.header.station).rows, more.rows);
}

// A table changed by hand would keep other values than the ones sent, or none.
TEST_F(ServerStoreTest, AColumnOfAnotherTypeIsRefusedNamingIt) {
    struct Case {
        const char* change;
        const char* says;
    };
    for (const Case& c :
         {Case{"ALTER TABLE rows ALTER COLUMN ms TYPE integer",
               "kolona rows.ms je tipa integer, a program upisuje double precision"},
          Case{"ALTER TABLE sessions ALTER COLUMN started TYPE timestamp",
               "kolona sessions.started je tipa timestamp without time zone"},
          Case{"ALTER TABLE rows DROP COLUMN uncertainty_ms", "nema kolone rows.uncertainty_ms"}}) {
        SCOPED_TRACE(c.change);
        Sql(QStringLiteral("DROP TABLE IF EXISTS rows, sessions, tavulin_schema, tavulin_server"));
        { TServerStore make(Address()); }
        Sql(QString::fromLatin1(c.change));
        try {
            TServerStore server(Address());
            ADD_FAILURE() << "accepted";
        } catch (const StoreError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.says));
        }
    }
}

// The address asks for TLS and the client library gets it: a server without it is refused,
// one with a certificate the station trusts is taken, the connection encrypted.
TEST_F(ServerStoreTest, TlsAskedForInTheAddressIsKept) {
    const auto with = [&](const QString& query) {
        return ParseServerAddress(server.Url(database) + query);
    };
    try {
        TServerStore plain(with(QStringLiteral("?sslmode=require")));
        ADD_FAILURE() << "a server without TLS was taken";
    } catch (const StoreError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("ne prima šifrovane veze"));
    }
    struct Tls {
        TLabServer& server;
        QString certificate = server.EnableTls();
        ~Tls() { server.DisableTls(); }
    } tls{server};
    const QString encrypted =
        QStringLiteral("SELECT count(*) FROM pg_stat_ssl JOIN pg_stat_activity USING (pid)"
                       " WHERE ssl AND application_name = 'tavulin' AND datname = '%1'")
            .arg(database);
    for (const QString& query :
         {QStringLiteral("?sslmode=require"),
          QStringLiteral("?sslmode=verify-full&sslrootcert=") + tls.certificate}) {
        SCOPED_TRACE(query.toStdString());
        TServerStore store(with(query));
        EXPECT_EQ(Sql(encrypted), QStringLiteral("1"));
    }
    try {
        TServerStore unknown(with(QStringLiteral("?sslmode=verify-full&sslrootcert=") +
                                  folder.filePath(QStringLiteral("none.crt"))));
        ADD_FAILURE() << "a server not vouched for was taken";
    } catch (const StoreError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Šifrovana veza"));
    }
}

// Earlier versions kept a false start without a time as NaN, which turns an average into NaN.
TEST_F(ServerStoreTest, AServerOfTheSecondSchemaKeepsAFalseStartWithoutATimeAsNull) {
    Session s = NewSession(QStringLiteral("lab-1"), 2);
    s.rows.push_back(Row(1, NAN));
    s.rows.back().kind = RowKind::FalseStart;
    {
        TServerStore make(Address());
        make.Upload(s.header, {}, std::span(s.rows).first(2), 0);
    }
    UndoLaterSteps();
    Sql(QStringLiteral(
            "ALTER TABLE sessions DROP COLUMN version; UPDATE tavulin_schema SET version = 2; "
            "ALTER TABLE rows DROP COLUMN measured_ms, DROP COLUMN device; "
            "ALTER TABLE rows ALTER COLUMN ms SET NOT NULL; "
            "INSERT INTO rows VALUES ('%1', 2, 'false_start', 1, 'NaN', %2)")
            .arg(s.header.uid)
            .arg(s.rows.back().at.toMSecsSinceEpoch()));
    TServerStore server(Address());
    EXPECT_EQ(Sql(QStringLiteral("SELECT count(*) FROM rows WHERE ms IS NULL")),
              QStringLiteral("1"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT avg(ms) FROM rows")), QStringLiteral("200.5"));
    EXPECT_EQ(server.LoadSession(s.header.uid, s.header.station).rows, s.rows);
}

TEST_F(ServerStoreTest, AServerOfALaterSchemaIsOnlyRead) {
    { TServerStore make(Address()); }
    Sql(QStringLiteral("UPDATE tavulin_schema SET version = 99"));
    TServerStore server(Address());
    EXPECT_TRUE(server.ReadOnly());
    EXPECT_THAT(server.Notice().Serbian().toStdString(),
                ::testing::HasSubstr("novije verzije programa"));
    const Session s = NewSession(QStringLiteral("lab-1"), 1);
    EXPECT_THROW(server.Upload(s.header, {}, s.rows, 0), StoreError);
    EXPECT_NO_THROW(server.ListSessions());
}

TEST_F(ServerStoreTest, UnreadableRowsFromTheServerAreLeftOut) {
    TServerStore server(Address());
    const Session good = NewSession(QStringLiteral("lab-1"), 2);
    server.Upload(good.header, {}, good.rows, 0);
    // What another program, or a hand in psql, may leave on the server.
    Sql(QStringLiteral("ALTER TABLE rows ALTER COLUMN ms DROP NOT NULL, ALTER COLUMN at DROP NOT "
                       "NULL; ALTER TABLE sessions ALTER COLUMN started DROP NOT NULL"));
    const QString insert = QStringLiteral("INSERT INTO rows (session, station, position, kind, "
                                          "trial, ms, at) VALUES ('%1', 'lab-1', ");
    Sql((insert + QStringLiteral("2, 'measured', 2, NULL, NULL)")).arg(good.header.uid));
    Sql((insert + QStringLiteral("3, 'from-later', 3, 250, 0)")).arg(good.header.uid));
    Sql(QStringLiteral("INSERT INTO sessions (uid, kind, station, started, ended) VALUES "
                       "('future', 'reaction', 'lab-9', '3000-01-01', '3000-01-01'), "
                       "('later', 'hologram', 'lab-9', now(), now()), "
                       "('timeless', 'reaction', 'lab-9', NULL, now())"));
    const std::vector<SessionSummary> list = server.ListSessions();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].header.uid, QStringLiteral("future"));
    EXPECT_FALSE(list[2].header.started.isValid());
    EXPECT_EQ(server.LoadSession(good.header.uid, good.header.station).rows, good.rows);
    EXPECT_EQ(server.ListSessions(QStringLiteral("lab-9")).size(), 2u);
    EXPECT_EQ(server.Stations(), (QStringList{QStringLiteral("lab-1"), QStringLiteral("lab-9")}));
}

struct Refusal {
    const char* name;
    std::function<ServerAddress(const TLabServer&, const QString& database)> address;
    const char* password;
    const char* message;
};

class ServerRefusalTest : public LabFixture, public ::testing::WithParamInterface<Refusal> {};

// The station keeps recording locally and says in a line why the server takes nothing.
TEST_P(ServerRefusalTest, SaysWhyAndTheStationGoesOnLocally) {
    const Refusal& r = GetParam();
    qputenv("PGPASSWORD", r.password);
    Station station(LocalOpener(), r.address(server, database));
    Session s = NewSession(QStringLiteral("lab-1"), 1);
    station.Keep(s);
    s.rows.push_back(Row(1, 300));
    station.Keep(s);
    qputenv("PGPASSWORD", TLabServer::Password);

    EXPECT_TRUE(station.keeper.AllKept());
    EXPECT_EQ(station.keeper.Store()
                  ->LoadSession(station.keeper.Store()->FindSession(s.header.uid)->id)
                  .rows,
              s.rows);
    EXPECT_THAT(station.uploader.Problem().Serbian().toStdString(),
                ::testing::HasSubstr(r.message));
    EXPECT_EQ(station.uploader.Waiting(), 2);
    ASSERT_EQ(station.notices.size(), 1u) << "one notice, not one for each result";
    EXPECT_THAT(station.notices[0].toStdString(),
                ::testing::HasSubstr("Čuvaju se na ovom računaru"));
    EXPECT_EQ(station.notices[0].indexOf(QLatin1String(TLabServer::Password)), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ServerRefusalTest,
    ::testing::Values(Refusal{"WrongPassword",
                              [](const TLabServer& s, const QString& db) { return s.Address(db); },
                              "not-the-password", "ne prihvata lozinku korisnika lab"},
                      Refusal{"UnknownDatabase",
                              [](const TLabServer& s, const QString&) {
                                  return s.Address(QStringLiteral("nema"));
                              },
                              TLabServer::Password, "ne postoji baza nema"},
                      Refusal{"RefusedConnection",
                              [](const TLabServer& s, const QString& db) {
                                  ServerAddress a = s.Address(db);
                                  a.port = 1;
                                  return a;
                              },
                              TLabServer::Password, "nije dostupan"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServerAddressTest, ReadsTheAddressAndRefusesAPasswordInIt) {
    const ServerAddress a =
        ParseServerAddress(QStringLiteral("postgresql://ana@lab.local:5433/rezultati"));
    EXPECT_EQ(a.user, QStringLiteral("ana"));
    EXPECT_EQ(a.host, QStringLiteral("lab.local"));
    EXPECT_EQ(a.port, 5433);
    EXPECT_EQ(a.database, QStringLiteral("rezultati"));
    EXPECT_EQ(ParseServerAddress(QStringLiteral("postgresql://ana@lab/r")).port, 5432);
    try {
        ParseServerAddress(QStringLiteral("postgresql://ana:tajna@lab/r"));
        FAIL();
    } catch (const StoreError& e) {
        EXPECT_EQ(std::string(e.what()).find("tajna"), std::string::npos);
    }
    EXPECT_THROW(ParseServerAddress(QStringLiteral("postgresql://ana@lab/")), StoreError);
    const ServerAddress tls = ParseServerAddress(QStringLiteral(
        "postgresql://ana@lab/r?sslmode=verify-full&sslrootcert=/etc/lab%27s%20ca.crt"));
    EXPECT_EQ(tls.TlsOptions(),
              QStringLiteral(";sslmode='verify-full';sslrootcert='/etc/lab\\'s ca.crt'"));
    EXPECT_EQ(ParseServerAddress(tls.Shown()).TlsOptions(), tls.TlsOptions());
    EXPECT_THROW(ParseServerAddress(QStringLiteral("postgresql://ana@lab/r?host=evil")),
                 StoreError);
    EXPECT_THROW(ParseServerAddress(QStringLiteral("postgresql://ana@lab/r?sslkey=a;host=b")),
                 StoreError);
    EXPECT_TRUE(IsServerAddress(QStringLiteral("postgresql://ana@lab/r")));
    EXPECT_FALSE(IsServerAddress(QStringLiteral("/home/ana/results.sqlite")));
}
