// A lab whose owner gave each station a role of its own: a station writes only its own
// station's sessions and reads all; the owner, and labs of one role, write any.
#include "LabFixture.h"
#include "StoreError.h"

using namespace store;

namespace {

struct StationRolesTest : LabFixture {
    StationRolesTest() {
        TServerStore owner(Address());
        owner.SetUpStations({QStringLiteral("lab-a"), QStringLiteral("lab-b")});
        for (const char* role : {"lab-a", "lab-b"})
            Sql(QStringLiteral("ALTER ROLE \"%1\" PASSWORD '%2'").arg(role, TLabServer::Password));
    }
    ServerAddress As(const QString& role) const {
        ServerAddress a = Address();
        a.user = role;
        return a;
    }
    void Upload(TServerStore& server, const Session& s) {
        server.Upload(s.header, ComputeFigures(std::vector<double>{200}), s.rows, 0);
    }
};

TEST_F(StationRolesTest, AStationWritesOnlyItsOwnSessionsAndReadsAll) {
    const Session a = NewSession(QStringLiteral("lab-a"), 2);
    const Session b = NewSession(QStringLiteral("lab-b"), 3);
    TServerStore stationA(As(QStringLiteral("lab-a")));
    TServerStore stationB(As(QStringLiteral("lab-b")));
    EXPECT_EQ(stationA.StationRole(), QStringLiteral("lab-a"));
    Upload(stationA, a);
    Upload(stationB, b);
    EXPECT_EQ(stationB.ListSessions().size(), 2u);
    EXPECT_EQ(stationB.LoadSession(a.header.uid, a.header.station).rows, a.rows);

    // What another station's role tries on A's session, past the program: nothing changes,
    // or the server refuses.
    struct Attempt {
        const char* sql;
        bool refused;
    };
    for (const Attempt& t :
         {Attempt{"UPDATE sessions SET participant = 'P-FORGED' WHERE station = 'lab-a'", false},
          Attempt{"UPDATE rows SET ms = 1", false}, Attempt{"DELETE FROM rows", false},
          Attempt{"DELETE FROM sessions WHERE station = 'lab-a'", false},
          Attempt{"INSERT INTO sessions (uid, kind, station, started, ended) VALUES"
                  " ('forged', 'reaction', 'lab-a', now(), now())",
                  true},
          Attempt{"UPDATE sessions SET station = 'lab-a' WHERE station = 'lab-b'", true},
          Attempt{"DROP TABLE rows", true}, Attempt{"CREATE TABLE mine (x int)", true},
          Attempt{"CREATE ROLE other", true}}) {
        SCOPED_TRACE(t.sql);
        if (t.refused)
            EXPECT_THROW(
                server.SqlAs(QStringLiteral("lab-b"), QString::fromLatin1(t.sql), database),
                std::runtime_error);
        else
            server.SqlAs(QStringLiteral("lab-b"), QString::fromLatin1(t.sql), database);
    }
    EXPECT_EQ(Sql(QStringLiteral("SELECT participant || ':' || count(*) FROM sessions s"
                                 " JOIN rows r ON r.session = s.uid WHERE s.station = 'lab-a'"
                                 " GROUP BY participant")),
              QStringLiteral(":2"));
    EXPECT_EQ(
        Sql(QStringLiteral("SELECT sum(ms) FROM rows WHERE session = '%1'").arg(a.header.uid)),
        QStringLiteral("401"));

    // Through the program: a session of another station is refused before it is sent.
    try {
        Upload(stationB, a);
        ADD_FAILURE() << "B sent A's session";
    } catch (const StoreError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Stanica lab-a se na server prijavljuje kao "
                                                   "lab-b"));
    }
    // The owner writes any station's, as a lab of one role always did.
    TServerStore owner(Address());
    EXPECT_TRUE(owner.StationRole().isEmpty());
    Upload(owner, NewSession(QStringLiteral("lab-z"), 1));
    EXPECT_EQ(Sql(QStringLiteral("SELECT count(*) FROM sessions")), QStringLiteral("3"));
}

// A station cannot upgrade the schema; it says so and sends nothing until the owner does.
TEST_F(StationRolesTest, AStationFacingAnOlderSchemaSendsNothing) {
    UndoLaterSteps();
    Sql(QStringLiteral(
        "ALTER TABLE rows DROP COLUMN onset, DROP COLUMN uncertainty_ms, DROP COLUMN measured_ms,"
        " DROP COLUMN device;"
        " ALTER TABLE sessions DROP COLUMN version; UPDATE tavulin_schema SET version = 1"));
    {
        TServerStore station(As(QStringLiteral("lab-a")));
        EXPECT_TRUE(station.ReadOnly());
        EXPECT_THAT(station.Notice().Serbian().toStdString(),
                    ::testing::HasSubstr("iz starije verzije"));
        EXPECT_THROW(Upload(station, NewSession(QStringLiteral("lab-a"), 1)), StoreError);
    }
    EXPECT_EQ(Sql(QStringLiteral("SELECT version FROM tavulin_schema")), QStringLiteral("1"));
    TServerStore owner(Address());
    EXPECT_FALSE(owner.ReadOnly());
    TServerStore station(As(QStringLiteral("lab-a")));
    EXPECT_FALSE(station.ReadOnly());
    Upload(station, NewSession(QStringLiteral("lab-a"), 1));
}

} // namespace
