/*
 * Tests the station's upload path from the local store to the server database. A Station joins a
 * keeper, which writes sessions to a local store and its outbox, with an uploader, which sends
 * that outbox and reports Waiting, Problem and sessions set aside. Each test keeps sessions, calls
 * Send where it needs to, and then compares the server's rows, read by SQL through the fixture,
 * with the local session. The cases cover edits and deletions, a server that stops and comes back,
 * a store made before any server was set, a new empty database, a recorder killed mid-run, and a
 * session the server refuses.
 */
#include "LabFixture.h"
#include "Patience.h"

#include <QProcess>
#include <QRandomGenerator>
#include <functional>

using namespace store;

namespace {

using UploaderTest = LabFixture;

// The server's rows of a session, in their order, as "trial:ms" for a readable failure.
QStringList ServerRows(const LabCase& f, const QString& uid) {
    // Ordering by position makes the list follow the local row order. SkipEmptyParts turns a
    // session with no rows into an empty list rather than a list holding one empty string.
    return f
        .Sql(QStringLiteral("SELECT trial || ':' || ms FROM rows WHERE session = '%1' "
                            "ORDER BY position")
                 .arg(uid))
        .split(u'\n', Qt::SkipEmptyParts);
}

// Builds the same "trial:ms" form from the local session, so a check is plain list equality and a
// failure prints both lists side by side.
QStringList Expected(const Session& s) {
    QStringList rows;
    for (const SessionRow& r : s.rows)
        rows << QStringLiteral("%1:%2").arg(r.trial).arg(r.ms);
    return rows;
}

TEST_F(UploaderTest, EditsInsertsDeletesAndTheParticipantReachTheServer) {
    Station station(LocalOpener(), Address());
    Session a = NewSession(QStringLiteral("lab-1"), 4);
    Session b = NewSession(QStringLiteral("lab-1"), 2);
    station.Keep(a);
    station.Keep(b);
    a.rows[1].ms = 999;                          // an edit
    a.rows.insert(a.rows.begin(), Row(-1, 150)); // an insert at the start
    a.rows.pop_back();                           // a deletion at the end
    station.Keep(a);
    // The participant is set in the store directly, not through Keep, so the check below shows
    // that this change reaches the server as well.
    station.keeper.Store()->SetParticipant(station.keeper.Store()->FindSession(a.header.uid)->id,
                                           QStringLiteral("Marko"));
    // The first Send carries the edits. Session b is then deleted and forgotten locally, so the
    // second Send has to carry that deletion.
    station.uploader.Send();
    const std::int64_t bId = station.keeper.Store()->FindSession(b.header.uid)->id;
    station.keeper.Store()->DeleteSessions({&bId, 1});
    station.keeper.Forget(b.header.uid);
    station.uploader.Send();

    EXPECT_EQ(station.uploader.Waiting(), 0);
    EXPECT_TRUE(station.uploader.Problem().IsEmpty());
    EXPECT_EQ(ServerRows(*this, a.header.uid), Expected(a));
    // Only a remains, with 4 rows: 4 kept, plus the insert, minus the deletion.
    EXPECT_EQ(Sql(QStringLiteral("SELECT participant || ' ' || n FROM sessions")),
              QStringLiteral("Marko 4"));
    EXPECT_EQ(
        Sql(QStringLiteral("SELECT count(*) FROM rows WHERE session = '%1'").arg(b.header.uid)),
        QStringLiteral("0"));
}

TEST_F(UploaderTest, ResultsQueuedWhileTheServerIsDownArriveAfterItsRestartInOrderOnce) {
    Station station(LocalOpener(), Address());
    Session s = NewSession(QStringLiteral("lab-1"), 0);
    // The first 50 rows are kept while the server runs. The next 70 are kept while it is stopped.
    for (int i = 0; i < 50; ++i) {
        s.rows.push_back(Row(i, 200 + i));
        station.Keep(s);
    }
    server.Stop();
    for (int i = 50; i < 120; ++i) {
        s.rows.push_back(Row(i, 200 + i));
        station.Keep(s);
    }
    s.rows[10].ms = 777; // an edit made while the server was away
    station.Keep(s);
    // 71 waiting changes: the 70 rows appended while the server was away (trials 50 to 119) plus
    // the edit of row 10.
    EXPECT_EQ(station.uploader.Waiting(), 71);
    EXPECT_THAT(station.uploader.Problem().Serbian().toStdString(),
                ::testing::HasSubstr("nije dostupan"));
    // Every Keep while the server was down failed, yet only one notice was raised.
    EXPECT_EQ(station.notices.size(), 1u);

    server.Start();
    station.uploader.Send(); // the 30 s retry
    EXPECT_EQ(station.uploader.Waiting(), 0);
    EXPECT_TRUE(station.uploader.Problem().IsEmpty());
    // Expected(s) holds the 777 edit, so the server must have each row once, in order, with the
    // later value.
    EXPECT_EQ(ServerRows(*this, s.header.uid), Expected(s));
}

TEST_F(UploaderTest, SessionsMadeBeforeAServerWasSetAreSentOnce) {
    Session before = NewSession(QStringLiteral("lab-1"), 3);
    {
        // The keeper runs with no server, so the session is only in the local file.
        store::TSessionKeeper alone([path = localPath] { return OpenStoreFile(path); });
        alone.Keep(before);
    }
    {
        Station station(LocalOpener(), Address());
        station.keeper.Retry();
        station.uploader.Send();
        EXPECT_EQ(station.uploader.Waiting(), 0);
    }
    EXPECT_EQ(ServerRows(*this, before.header.uid), Expected(before));
    // Started again with the server, the station has nothing more to send: they went once.
    Sql(QStringLiteral("DELETE FROM sessions"));
    Station again(LocalOpener(), Address());
    again.keeper.Retry();
    EXPECT_EQ(again.keeper.Store()->OutboxSize(), 0);
}

// A station that sent everything to one server meets a new one: the sessions it finished and
// the one under way arrive whole, not as the rows changed since.
TEST_F(UploaderTest, ANewDatabaseGetsEverySessionWhole) {
    struct Case {
        const char* name;
        std::function<ServerAddress(LabCase&)> anew;
    };
    for (const Case& c :
         {Case{"AnotherDatabase",
               [](LabCase& f) {
                   // Any leftover "other" database is dropped first, and FORCE drops it even while
                   // connections to it are open.
                   f.Sql(QStringLiteral("DROP DATABASE IF EXISTS other WITH (FORCE)"));
                   f.server.Sql(QStringLiteral("CREATE DATABASE other"),
                                QStringLiteral("postgres"));
                   return f.server.Address(QStringLiteral("other"));
               }},
          Case{"TheDatabaseMadeAgain", [](LabCase& f) {
                   // The fixture's own database is dropped and made again, empty, under the same
                   // name, so the address stays the same while its content is gone.
                   f.server.Sql(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(f.database),
                                QStringLiteral("postgres"));
                   f.server.Sql(QStringLiteral("CREATE DATABASE %1").arg(f.database),
                                QStringLiteral("postgres"));
                   return f.Address();
               }}}) {
        SCOPED_TRACE(c.name);
        // Each case uses its own local file, so the second case does not start with the first
        // case's store.
        localPath = folder.filePath(QLatin1String(c.name) + QStringLiteral(".sqlite"));
        Session done = NewSession(QStringLiteral("lab-1"), 3);
        Session going = NewSession(QStringLiteral("lab-1"), 5);
        {
            Station first(LocalOpener(), Address());
            first.Keep(done);
            first.Keep(going);
            // Everything has reached the first server before the station meets the new database.
            ASSERT_EQ(first.uploader.Waiting(), 0);
        }
        const ServerAddress next = c.anew(*this);
        Station station(LocalOpener(), next);
        // One more row on going means a delta would carry only trial 5. The checks below need all
        // 6 of its rows and all 3 of done's.
        going.rows.push_back(Row(5, 205));
        station.Keep(going);
        EXPECT_EQ(station.uploader.Waiting(), 0);
        EXPECT_TRUE(station.uploader.Problem().IsEmpty());
        TServerStore server(next);
        EXPECT_EQ(server.LoadSession(done.header.uid, done.header.station).rows, done.rows);
        EXPECT_EQ(server.LoadSession(going.header.uid, going.header.station).rows, going.rows);
        EXPECT_EQ(server.ListSessions().size(), 2u);
    }
}

// The recorder prints a trial once it is in its local store; the server is unreachable, so
// everything waits there when the recorder is killed. Started again, the station sends it.
TEST_F(UploaderTest, AStationKilledWhileWaitingSendsWhatItShowedWhenItStartsAgain) {
    ServerAddress away = Address();
    // With the port set to 1, the recorder fails to reach the server, and every trial stays in its
    // local store.
    away.port = 1;
    QProcess recorder;
    recorder.start(QStringLiteral(LAB_RECORDER),
                   {localPath, away.Shown(), QStringLiteral("lab-7")});
    ASSERT_TRUE(recorder.waitForStarted(Patience::GenerousMs));
    QByteArray printed;
    // Reads until at least 30 lines are printed or a read times out.
    while (printed.count('\n') < 30 && recorder.waitForReadyRead(Patience::GenerousMs))
        printed += recorder.readAllStandardOutput();
    recorder.kill();
    recorder.waitForFinished(Patience::GenerousMs);
    // Collects whatever was printed before the kill but not yet read.
    printed += recorder.readAllStandardOutput();
    const int shown = int(printed.count('\n'));
    ASSERT_GE(shown, 30);

    // The station name must match the recorder's "lab-7" for the query below to find the session.
    Station restarted(LocalOpener(), Address(), QStringLiteral("lab-7"));
    restarted.keeper.Retry();
    restarted.uploader.Send();
    EXPECT_EQ(restarted.uploader.Waiting(), 0);
    const QString uid = Sql(QStringLiteral("SELECT uid FROM sessions WHERE station = 'lab-7'"));
    const QStringList rows =
        Sql(QStringLiteral("SELECT trial FROM rows WHERE session = '%1' ORDER BY position")
                .arg(uid))
            .split(u'\n');
    // The server may hold one row more than was printed: a trial can be stored and the process
    // killed before its line appears. It can never hold fewer.
    ASSERT_GE(rows.size(), shown);
    ASSERT_LE(rows.size(), shown + 1);
    // Trials must start at 0 with no gaps or duplicates, which also rules out a row being sent
    // twice.
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].toInt(), i);
}

} // namespace

namespace {

// A session the server refuses is set aside with its reason; the station's later sessions
// still arrive.
TEST_F(UploaderTest, ARefusedSessionDoesNotHoldTheOnesAfterIt) {
    // spoil makes the server refuse the session. mend, when it is set, makes it acceptable again.
    struct Case {
        const char* name;
        std::function<void(Session&)> spoil;
        std::function<void(Session&)> mend;
    };
    for (const Case& c :
         {Case{"NulInTheParticipant",
               [](Session& s) { s.header.participant = QStringLiteral("a") + QChar(0) + u'b'; },
               [](Session& s) { s.header.participant = QStringLiteral("ab"); }},
          Case{"UidPastTheIndexLimit",
               [](Session& s) {
                   // Random letters, so that the server cannot compress the key under its limit.
                   QRandomGenerator random(7);
                   // With fixed seed 7, the 8000-letter uid is the same on every run.
                   for (int i = 0; i < 8000; ++i)
                       s.header.uid += QChar(u'a' + random.bounded(26));
               },
               nullptr}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from a server with none of these tables.
        Sql(QStringLiteral("DROP TABLE IF EXISTS rows, sessions, tavulin_schema, tavulin_server"));
        // Each case gets its own local file, as in the test above.
        localPath = folder.filePath(QLatin1String(c.name) + QStringLiteral(".sqlite"));
        Station station(LocalOpener(), Address());
        // The refused session's changes sit between others' in one batch of the outbox.
        Session early = NewSession(QStringLiteral("lab-1"), 1);
        station.keeper.Keep(early);
        Session bad = NewSession(QStringLiteral("lab-1"), 2);
        c.spoil(bad);
        station.keeper.Keep(bad);
        // early's new row is kept after bad, so bad's changes sit between two batches of early's
        // in the outbox.
        early.rows.push_back(Row(1, 201));
        station.keeper.Keep(early);
        const Session good = NewSession(QStringLiteral("lab-1"), 3);
        station.keeper.Keep(good);
        station.uploader.Send();
        EXPECT_TRUE(station.uploader.Problem().IsEmpty())
            << station.uploader.Problem().Serbian().toStdString();
        EXPECT_EQ(station.uploader.Waiting(), 0);
        EXPECT_EQ(station.keeper.Store()->OutboxSize(), 0);
        EXPECT_EQ(ServerRows(*this, early.header.uid), Expected(early));
        EXPECT_EQ(ServerRows(*this, good.header.uid), Expected(good));
        // Exactly one session is set aside, and it is bad.
        ASSERT_EQ(station.uploader.SetAsideSessions().size(), 1u);
        EXPECT_EQ(station.uploader.SetAsideSessions()[0].uid, bad.header.uid);
        ASSERT_FALSE(station.notices.empty());
        EXPECT_THAT(station.notices.back().toStdString(),
                    ::testing::HasSubstr("Server nije primio jednu sesiju"));
        // Setting a session aside keeps it in the local store.
        EXPECT_TRUE(station.keeper.Store()->HasSession(bad.header.uid));
        // The uid case has no mend and ends here.
        if (!c.mend)
            continue;
        // Mended and changed in a later run, which does not know it was refused: it arrives
        // whole, not as the rows changed since.
        Station again(LocalOpener(), Address());
        c.mend(bad);
        bad.rows.push_back(Row(2, 202));
        again.Keep(bad);
        // The server must get bad whole: 2 spoiled-then-mended rows plus trial 2.
        EXPECT_EQ(ServerRows(*this, bad.header.uid), Expected(bad));
    }
}

} // namespace
