// A server that stops answering, its processes stopped with SIGSTOP: connections stay open and
// nothing comes back. The station sees it within its call limit, keeps what waits, and closes
// without waiting for the server. The bounds are generous: they tell a bounded wait from an
// endless one.
#include "LabFixture.h"
#include "ServerLink.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

using namespace store;
using namespace std::chrono_literals;

namespace {

using SilentServerTest = LabFixture;

// The server frozen for a scope, so that a failing case leaves it running.
struct Frozen {
    TLabServer& server;
    explicit Frozen(TLabServer& s) : server(s) { server.Freeze(); }
    ~Frozen() { server.Thaw(); }
};

std::chrono::steady_clock::duration Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::steady_clock::now() - start;
}

// Handles the link's answers until `done`, or fails after a generous while.
template <typename Done> bool Await(Done done) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (Since(start) > 60s)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST_F(SilentServerTest, AnUnansweredCallIsAbandonedAndWhatWaitsIsKept) {
    Station station(LocalOpener(), Address());
    Session s = NewSession(QStringLiteral("lab-1"), 3);
    station.Keep(s);
    ASSERT_EQ(station.uploader.Waiting(), 0);
    {
        Frozen frozen(server);
        s.rows.push_back(Row(3, 203));
        station.keeper.Keep(s);
        s.rows.push_back(Row(4, 204));
        station.keeper.Keep(s);
        const auto start = std::chrono::steady_clock::now();
        station.uploader.Send();
        EXPECT_LT(Since(start), TServerStore::CallLimit + 20s);
        EXPECT_THAT(station.uploader.Problem().Serbian().toStdString(),
                    ::testing::HasSubstr("ne odgovara"));
        EXPECT_EQ(station.uploader.Waiting(), 2);
        EXPECT_EQ(station.uploader.Server(), nullptr);
    }
    station.uploader.Send();
    EXPECT_TRUE(station.uploader.Problem().IsEmpty())
        << station.uploader.Problem().Serbian().toStdString();
    EXPECT_EQ(station.uploader.Waiting(), 0);
    EXPECT_EQ(Sql(QStringLiteral("SELECT count(*) FROM rows")), QStringLiteral("5"));
}

TEST_F(SilentServerTest, ClosingTheLinkDoesNotWaitForAFrozenServer) {
    TSessionKeeper keeper(LocalOpener());
    Session s = NewSession(QStringLiteral("lab-1"), 2);
    keeper.Keep(s);
    auto link = std::make_unique<TServerLink>(Address(), QStringLiteral("lab-1"));
    link->Retry(localPath);
    ASSERT_TRUE(Await([&] { return !link->Busy(); }));
    ASSERT_TRUE(link->Connected());
    ASSERT_EQ(link->Waiting(), 0);

    Frozen frozen(server);
    s.rows.push_back(Row(2, 202));
    keeper.Keep(s);
    link->OutboxChanged(localPath);
    // The upload is inside the server's socket, unanswered.
    ASSERT_TRUE(Await([&] { return server.HasUnreadRequest(); }));
    const auto start = std::chrono::steady_clock::now();
    link.reset();
    EXPECT_LT(Since(start), std::chrono::milliseconds(TServerLink::CloseLimitMs) + 2s);
    // What was not sent waits for the next start.
    EXPECT_EQ(keeper.Store()->OutboxSize(), 1);
}

// After a failure the link tries again by itself, soon: a restarted server gets the backlog
// without a further change or the window's half-minute retry.
TEST_F(SilentServerTest, TheLinkSendsTheBacklogOnceTheServerIsBackByItself) {
    TSessionKeeper keeper(LocalOpener());
    Session s = NewSession(QStringLiteral("lab-1"), 2);
    keeper.Keep(s);
    TServerLink link(Address(), QStringLiteral("lab-1"));
    link.Retry(localPath);
    ASSERT_TRUE(Await([&] { return !link.Busy(); }));
    ASSERT_EQ(link.Waiting(), 0);

    server.Stop();
    s.rows.push_back(Row(2, 202));
    keeper.Keep(s);
    link.OutboxChanged(localPath);
    const bool failed = Await([&] { return !link.Busy() && !link.Problem().IsEmpty(); });
    server.Start();
    ASSERT_TRUE(failed);
    EXPECT_EQ(link.Waiting(), 1);
    EXPECT_TRUE(Await([&] { return link.Waiting() == 0 && link.Problem().IsEmpty(); }));
    EXPECT_EQ(Sql(QStringLiteral("SELECT count(*) FROM rows")), QStringLiteral("3"));
}

} // namespace
