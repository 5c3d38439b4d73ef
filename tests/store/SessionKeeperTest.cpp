/*
 * Tests TSessionKeeper, which is built from a function that opens the store file and is handed
 * whole sessions through Keep. After each call, the tests read the store back through a fresh Open
 * and compare it with the session given. They cover a long random run of changes, a session
 * emptied of its rows, two keepers writing one file at once, and a recorder process killed
 * mid-run.
 */
#include "SessionKeeper.h"
#include "Patience.h"
#include "StoreFixture.h"

#include <QProcess>
#include <random>

using namespace store;

namespace {

struct SessionKeeperTest : StoreFixture {
    // Opens its own store and returns the rows of the session with that uid, or no rows when the
    // store lacks it.
    std::vector<SessionRow> StoredRows(const QString& uid) {
        const auto store = Open();
        for (const SessionSummary& s : store->ListSessions())
            if (s.header.uid == uid)
                return store->LoadSession(s.id).rows;
        return {};
    }
};

// After every step of a random run of appends, edits, inserts and deletions the store holds
// exactly the session handed over.
TEST_F(SessionKeeperTest, StoreFollowsEveryChangeOfTheSession) {
    TSessionKeeper keeper([&] { return OpenStoreFile(path); });
    Session s = SessionOf({});
    // The seed is fixed, so a failing step number repeats on every run.
    std::mt19937 random(7);
    for (int step = 0; step < 200; ++step) {
        const int kind = int(random() % 4);
        const std::size_t n = s.rows.size();
        // An empty session always gets an append, since the other three changes need a row to
        // pick.
        if (kind == 0 || n == 0)
            s.rows.push_back(Row(double(n), double(150 + random() % 300)));
        else if (kind == 1)
            s.rows[random() % n].ms = double(random() % 1000);
        else if (kind == 2)
            s.rows.insert(s.rows.begin() + std::ptrdiff_t(random() % n),
                          Row(double(step), 1, RowKind::Entered));
        else
            s.rows.erase(s.rows.begin() + std::ptrdiff_t(random() % n));
        keeper.Keep(s);
        ASSERT_TRUE(keeper.AllKept());
        ASSERT_EQ(StoredRows(s.header.uid), s.rows) << "step " << step;
    }
}

TEST_F(SessionKeeperTest, SessionLeftWithoutRowsLeavesTheStore) {
    TSessionKeeper keeper([&] { return OpenStoreFile(path); });
    Session s = SessionOf({250});
    keeper.Keep(s);
    s.rows.clear();
    keeper.Keep(s);
    EXPECT_TRUE(Open()->ListSessions().empty());
}

TEST_F(SessionKeeperTest, TwoWritersAtOnceLoseNothing) {
    TSessionKeeper first([&] { return OpenStoreFile(path); });
    TSessionKeeper second([&] { return OpenStoreFile(path); });
    Session a = SessionOf({}), b = SessionOf({});
    for (int i = 0; i < 50; ++i) {
        a.rows.push_back(Row(i, 200 + i));
        first.Keep(a);
        b.rows.push_back(Row(i, 300 + i));
        second.Keep(b);
    }
    EXPECT_TRUE(first.AllKept() && second.AllKept());
    EXPECT_EQ(StoredRows(a.header.uid), a.rows);
    EXPECT_EQ(StoredRows(b.header.uid), b.rows);
}

// The recorder prints a trial only after it is kept; killed between two results, every trial
// it printed is in the store, each once.
TEST_F(SessionKeeperTest, KilledRecorderLosesNoResultItShowed) {
    QProcess recorder;
    recorder.start(QStringLiteral(STORE_RECORDER), {path});
    ASSERT_TRUE(recorder.waitForStarted(Patience::GenerousMs));
    QByteArray printed;
    while (printed.count('\n') < 20 && recorder.waitForReadyRead(Patience::GenerousMs))
        printed += recorder.readAllStandardOutput();
    // The kill gives no warning, so only what the recorder finished writing can be in the store;
    // output still in the pipe is read afterwards.
    recorder.kill();
    recorder.waitForFinished(Patience::GenerousMs);
    printed += recorder.readAllStandardOutput();
    const int shown = int(printed.count('\n'));
    ASSERT_GE(shown, 20);

    const auto store = Open();
    const auto sessions = store->ListSessions();
    ASSERT_EQ(sessions.size(), 1u);
    const std::vector<SessionRow> rows = store->LoadSession(sessions[0].id).rows;
    // At most the one result kept after the last line printed can be there besides.
    ASSERT_GE(int(rows.size()), shown);
    ASSERT_LE(int(rows.size()), shown + 1);
    // Trials numbered 0, 1, 2 and on, with no gap or repeat, show that no kept result was lost or
    // stored twice.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].trial, double(i));
}

} // namespace
