/*
 * Tests how the store and TSessionKeeper behave when the file cannot be used as it is: damaged
 * bytes, a newer schema, a write limit, a read-only folder, a file lost while open, and damage to
 * a store with outgoing changes. The fixture gathers each notice's Serbian text in notices, lists
 * the files moved aside, and runs raw SQL through a separate Qt connection. Most tests write first
 * through Open() or a keeper, then change the file outside the store, then open it or call Retry.
 * They finally check the notice count, what was kept and what the file holds.
 */
#include "FileSystemHelpers.h"
#include "SessionKeeper.h"
#include "StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <optional>

using namespace store;

namespace {

struct StoreFailuresTest : StoreFixture {
    QStringList notices;

    // Matches the names given to stores moved aside next to the fixture's results.sqlite.
    QStringList MovedAside() const {
        return QDir(folder.path()).entryList({QStringLiteral("results.sqlite.damaged-*")});
    }

    // The inner scope destroys db and q before removeDatabase, which Qt expects once no handle to
    // the connection remains; a failed ASSERT returns only from this helper, not from the test.
    void RunSql(const QString& sql) {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(sql));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    }
};

struct DamageCase {
    const char* name;
    // Turns the bytes of a good store of three results into what is found at the path.
    QByteArray (*damage)(const QByteArray& good);
};

class DamagedStoreTest : public StoreFailuresTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideWholeAndANewStoreStarts) {
    {
        const auto store = Open();
        store->ImportSessions(std::vector<Session>{SessionOf({200, 250, 300})});
    }
    // The store was closed at the end of the scope above, before its bytes are read and damaged.
    const QByteArray found = GetParam().damage(ReadFile(path));
    // Without the -wal and -shm files SQLite has nothing to recover from, so the damaged bytes are
    // all that is found.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    WriteFile(path, found);

    const OpenedStore opened = OpenStoreFile(path);
    ASSERT_EQ(MovedAside().size(), 1);
    // The file is moved aside byte for byte, and the notice names it.
    EXPECT_EQ(ReadFile(folder.filePath(MovedAside()[0])), found);
    EXPECT_TRUE(opened.notice.Serbian().contains(MovedAside()[0]))
        << opened.notice.Serbian().toStdString();
    EXPECT_TRUE(opened.store->ListSessions().empty());
    // The new store takes a new session and reports it as one imported.
    EXPECT_EQ(opened.store->ImportSessions(std::vector<Session>{SessionOf({1})}), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreTest,
    ::testing::Values(DamageCase{"NotADatabase",
                                 [](const QByteArray&) { return QByteArray(5000, 'x'); }},
                      DamageCase{"TruncatedDatabase",
                                 [](const QByteArray& good) { return good.left(good.size() / 2); }},
                      DamageCase{"PagesOverwritten",
                                 [](const QByteArray& good) {
                                     // The first 1024 bytes, which include SQLite's 100-byte
                                     // header, stay intact, so the file still looks like a
                                     // database and only its pages are spoiled, one byte in seven.
                                     QByteArray bad = good;
                                     for (qsizetype i = 1024; i < bad.size(); i += 7)
                                         bad[i] = char(0xA5);
                                     return bad;
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFailuresTest, LaterSchemaIsOnlyReadAndNewRowsWaitInMemory) {
    Open()->ImportSessions(std::vector<Session>{SessionOf({200})});
    RunSql(QStringLiteral("PRAGMA user_version = 99"));
    const QByteArray before = ReadFile(path);

    TSessionKeeper keeper([this] { return OpenStoreFile(path); });
    keeper.OnNotice = [this](const store::StoreMessage& n) { notices << n.Serbian(); };
    // Retry opens the store read-only with one notice, and the old session is still listed. The
    // new session stays pending and is reported through Problem without a second notice, and the
    // file's bytes do not change.
    keeper.Retry();
    ASSERT_NE(keeper.Store(), nullptr);
    EXPECT_EQ(notices.size(), 1);
    EXPECT_TRUE(keeper.Store()->ReadOnly());
    EXPECT_EQ(keeper.Store()->ListSessions().size(), 1u);
    keeper.Keep(SessionOf({300}));
    EXPECT_FALSE(keeper.AllKept());
    EXPECT_FALSE(keeper.Problem().IsEmpty());
    EXPECT_EQ(notices.size(), 1);
    EXPECT_EQ(ReadFile(path), before);
}

// Whatever stops the writes, the rows wait, the user hears of it once, and everything is
// written once the store works again.
TEST_F(StoreFailuresTest, FullDiskKeepsRowsUntilThereIsRoomAgain) {
    TSessionKeeper keeper([this] { return OpenStoreFile(path); });
    keeper.OnNotice = [this](const store::StoreMessage& n) { notices << n.Serbian(); };
    Session s = SessionOf({200});
    keeper.Keep(s);
    ASSERT_TRUE(keeper.AllKept());
    {
        // While full lives, set to the file's size at that moment, the 399 appended rows are not
        // all written, and 399 Keep calls give only one notice.
        const FileSizeLimit full(QFileInfo(path).size());
        for (int i = 1; i < 400; ++i) {
            s.rows.push_back(Row(i, 200 + i));
            keeper.Keep(s);
        }
        EXPECT_FALSE(keeper.AllKept());
        EXPECT_EQ(notices.size(), 1);
    }
    // Once the limit is gone, one Retry writes every waiting row, so the store holds all 400 rows
    // of the session.
    keeper.Retry();
    EXPECT_TRUE(keeper.AllKept()) << keeper.Problem().Serbian().toStdString();
    EXPECT_EQ(Open()->LoadSession(Open()->ListSessions()[0].id).rows, s.rows);
}

TEST_F(StoreFailuresTest, ReadOnlyFolderKeepsRowsUntilItCanBeWritten) {
    const QString inner = folder.filePath(QStringLiteral("locked"));
    QDir().mkpath(inner);
    path = inner + QStringLiteral("/results.sqlite");
    // The owner may list and enter the folder but not create files in it, so the store cannot be
    // made there.
    QFile::setPermissions(inner, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // optional lets the keeper be built inside the scope of asUser, so its first open fails there,
    // yet it lives on to Retry after the mode is restored.
    std::optional<TSessionKeeper> keeper;
    Session s = SessionOf({200, 210});
    {
        const WithoutPermissionOverride asUser;
        keeper.emplace([this] { return OpenStoreFile(path); });
        keeper->Keep(s);
        EXPECT_EQ(keeper->Store(), nullptr);
        EXPECT_FALSE(keeper->Problem().IsEmpty());
    }
    QFile::setPermissions(inner,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    keeper->Retry();
    ASSERT_TRUE(keeper->AllKept()) << keeper->Problem().Serbian().toStdString();
    EXPECT_EQ(Open()->ListSessions().size(), 1u);
}

} // namespace

namespace {

// The sessions name people: a folder and a file the program makes are its user's alone, and
// keep so after results are written; a folder it did not make keeps its mode.
TEST_F(StoreFailuresTest, WhatTheProgramMakesOnlyItsUserReads) {
    // Tavulin does not exist yet, so both the folder and the file are made by the store.
    const QString inside = folder.filePath(QStringLiteral("Tavulin/results.sqlite"));
    {
        OpenedStore opened = OpenStoreFile(inside);
        opened.store->ImportSessions(std::vector<Session>{SessionOf({250, 260})});
    }
    // Keeps only the group and other bits, all of which must be clear.
    const auto mode = [](const QString& p) {
        return QFileInfo(p).permissions() &
               (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                QFile::WriteOther | QFile::ExeOther);
    };
    EXPECT_EQ(mode(inside), QFile::Permissions());
    EXPECT_EQ(mode(QFileInfo(inside).absolutePath()), QFile::Permissions());
    EXPECT_TRUE(QFileInfo(inside).permission(QFile::ReadOwner | QFile::WriteOwner));

    // The fixture's folder, which the program did not make, is opened to its group; opening the
    // store must leave that bit set and still give the file no group or other bits.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadGroup | QFile::ExeGroup);
    OpenStoreFile(path);
    EXPECT_TRUE(QFileInfo(folder.path()).permission(QFile::ReadGroup));
    EXPECT_EQ(mode(path), QFile::Permissions());
}

// A store file lost while the window has it open: the next write sees it, says so once, and
// writes every row of this run into a new file at the same path.
TEST_F(StoreFailuresTest, AStoreFileLostWhileOpenIsSaidOnceAndItsRowsGoIntoANewOne) {
    struct Case {
        const char* name;
        void (*lose)(const QString& path, const QString& other);
        std::size_t sessions; // in the new file
    };
    // Applies each to the store file and to its -wal and -shm files.
    const auto withJournals = [](const QString& path, auto each) {
        for (const char* suffix : {"", "-wal", "-shm"})
            each(path + QLatin1String(suffix));
    };
    // The reference is static so that the capture-less lambdas below, which become function
    // pointers, can still use it.
    static const auto& journals = withJournals;
    // ReplacedByAnotherStore moves a store holding one session over the path with POSIX rename,
    // since QFile::rename does not overwrite an existing file; that is why the new file holds
    // three sessions instead of two.
    for (const Case& c : {Case{"Deleted",
                               [](const QString&p, const QString&) {
                                   journals(p, [](const QString& f) { QFile::remove(f); });
                               },
                               2},
                          Case{"DeletedWithoutItsJournals",
                               [](const QString&p, const QString&) { QFile::remove(p); }, 2},
                          Case{"MovedAway",
                               [](const QString&p, const QString&) {
                                   journals(p, [](const QString& f) {
                                       QFile::rename(f, f + QStringLiteral(".old"));
                                   });
                               },
                               2},
                          Case{"ReplacedByAnotherStore",
                               [](const QString&p, const QString&other) {
                                   ::rename(QFile::encodeName(other), QFile::encodeName(p));
                               },
                               3}}) {
        SCOPED_TRACE(c.name);
        path = folder.filePath(QLatin1String(c.name) + QStringLiteral(".sqlite"));
        const QString other =
            folder.filePath(QLatin1String(c.name) + QStringLiteral("-other.sqlite"));
        // The other store exists in every case, but only the replace case moves it.
        OpenStoreFile(other).store->ImportSessions(std::vector<Session>{SessionOf({100})});
        notices.clear();
        TSessionKeeper keeper([this] { return OpenStoreFile(path); });
        keeper.OnNotice = [this](const store::StoreMessage& n) { notices << n.Serbian(); };
        Session earlier = SessionOf({150, 160});
        // earlier is fully kept before current, so the checks below show that a session not
        // touched after the loss is written again too.
        keeper.Keep(earlier);
        Session current = SessionOf({200, 210});
        keeper.Keep(current);
        ASSERT_TRUE(keeper.AllKept());

        c.lose(path, other);
        // Appends trials 2 to 4 at 220, 230 and 240 ms, and these writes are the ones that meet
        // the lost file.
        for (int i = 2; i < 5; ++i) {
            current.rows.push_back(Row(i, 200 + 10 * i));
            keeper.Keep(current);
        }
        EXPECT_TRUE(keeper.AllKept()) << keeper.Problem().Serbian().toStdString();
        // One notice for the three writes.
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains(QStringLiteral("obrisana ili zamenjena")));

        const auto reopened = Open();
        EXPECT_EQ(reopened->ListSessions().size(), c.sessions);
        EXPECT_EQ(reopened->LoadSession(reopened->FindSession(current.header.uid)->id).rows,
                  current.rows);
        EXPECT_EQ(reopened->LoadSession(reopened->FindSession(earlier.header.uid)->id).rows,
                  earlier.rows);
    }
}

// A damaged store moved aside still owed the server some changes: they go to the new store,
// or the notice says plainly that they could not be read.
TEST_F(StoreFailuresTest, ADamagedStoreHandsWhatItOwedTheServerToTheNewOne) {
    struct Case {
        const char* name;
        const char* spoiled; // the table or index whose first page is overwritten
        bool handedOver;
    };
    for (const Case& c : {Case{"AnIndexSpoiled", "sessions_by_start", true},
                          Case{"TheOutboxSpoiled", "outbox", false}}) {
        SCOPED_TRACE(c.name);
        path = folder.filePath(QLatin1String(c.name) + QStringLiteral(".sqlite"));
        const Session owed = SessionOf({200, 210, 220});
        const Session deleted = SessionOf({300});
        {
            const auto store = Open();
            // With the outbox kept, the import and the deletion both leave entries owed to the
            // server.
            store->KeepOutbox(true);
            store->ImportSessions(std::vector<Session>{owed, deleted});
            const std::int64_t id = store->FindSession(deleted.header.uid)->id;
            store->DeleteSessions({&id, 1});
        }
        // Finds the spoiled object's root page in sqlite_master. SQLite numbers pages from 1, so
        // with the page size taken as 4096, page p spans bytes (p-1)*4096 to p*4096.
        int page = 0;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(
                q.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'")
                           .arg(QLatin1String(c.spoiled))));
            ASSERT_TRUE(q.next());
            page = q.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        QByteArray bytes = ReadFile(path);
        const qsizetype pageSize = 4096;
        // The file must reach the end of that page before the page is overwritten.
        ASSERT_GE(bytes.size(), page * pageSize);
        for (qsizetype i = (page - 1) * pageSize; i < page * pageSize; ++i)
            bytes[i] = char(0xA5);
        WriteFile(path, bytes);

        const OpenedStore opened = OpenStoreFile(path);
        ASSERT_FALSE(opened.notice.IsEmpty());
        const QString said = opened.notice.Serbian();
        EXPECT_TRUE(said.contains(QStringLiteral("oštećena"))) << said.toStdString();
        // Only an index was spoiled, so the owed session and both outbox entries reach the new
        // store, owed with from 0 and deleted with from -1.
        if (c.handedOver) {
            EXPECT_TRUE(said.contains(QStringLiteral("prenete su u novu bazu")))
                << said.toStdString();
            const auto kept = opened.store->FindSession(owed.header.uid);
            ASSERT_TRUE(kept);
            EXPECT_EQ(opened.store->LoadSession(kept->id).rows, owed.rows);
            std::vector<std::pair<QString, std::int64_t>> entries;
            for (const OutboxEntry& e : opened.store->Outbox(10))
                entries.emplace_back(e.uid, e.from);
            EXPECT_EQ(entries, (std::vector<std::pair<QString, std::int64_t>>{
                                   {owed.header.uid, 0}, {deleted.header.uid, -1}}));
        } else {
            // With the outbox table itself spoiled, the notice must say plainly that the owed
            // changes could not be read.
            EXPECT_TRUE(said.contains(QStringLiteral("neće biti poslate"))) << said.toStdString();
        }
    }
}

} // namespace
