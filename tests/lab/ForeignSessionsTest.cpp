// A session imported from another station's export is the importing station's copy on the
// server: changing or deleting the copy never touches the session of the station that measured
// it, whether the lab gives each station a role of its own or all stations one.
#include "LabFixture.h"

using namespace store;

namespace {

struct ForeignSessionsTest : LabFixture, ::testing::WithParamInterface<bool> {
    // A station's address: its own role in a lab of roles, the owner's in a lab of one.
    ServerAddress As(const QString& station) const {
        ServerAddress a = Address();
        if (GetParam())
            a.user = station;
        return a;
    }
    std::unique_ptr<Station> Start(const QString& name) {
        const QString path = folder.filePath(name + QStringLiteral(".sqlite"));
        return std::make_unique<Station>(
            [path] {
                OpenedStore opened = OpenStoreFile(path);
                opened.store->KeepOutbox(true);
                return opened;
            },
            As(name), name);
    }
    // What a station's window does with an imported file, then with a deletion of it.
    static void Import(Station& station, const Session& s) {
        station.keeper.Retry();
        ASSERT_EQ(station.keeper.Store()->ImportSessions({&s, 1}), 1);
        station.uploader.Send();
    }
    static void Delete(Station& station, const QString& uid) {
        const std::int64_t id = station.keeper.Store()->FindSession(uid)->id;
        station.keeper.Store()->DeleteSessions({&id, 1});
        station.keeper.Forget(uid);
        station.uploader.Send();
    }
};

TEST_P(ForeignSessionsTest, AnImportedCopyNeverChangesTheSessionOfItsStation) {
    if (GetParam()) {
        TServerStore owner(Address());
        owner.SetUpStations(
            {QStringLiteral("lab-a"), QStringLiteral("lab-b"), QStringLiteral("lab-c")});
        for (const char* role : {"lab-a", "lab-b", "lab-c"})
            Sql(QStringLiteral("ALTER ROLE \"%1\" PASSWORD '%2'").arg(role, TLabServer::Password));
    }
    const auto a = Start(QStringLiteral("lab-a"));
    Session measured = NewSession(QStringLiteral("lab-a"), 5);
    a->Keep(measured);

    // C imports an edited export of A's session; B imports the export as it is and deletes it.
    Session edited = measured;
    edited.header.participant = QStringLiteral("P-FORGED");
    edited.header.started = edited.header.started.addSecs(-3600);
    edited.rows[2].ms = 1;
    const auto c = Start(QStringLiteral("lab-c"));
    Import(*c, edited);
    const auto b = Start(QStringLiteral("lab-b"));
    Import(*b, measured);
    Delete(*b, measured.header.uid);
    for (const Station* s : {a.get(), b.get(), c.get()}) {
        EXPECT_TRUE(s->uploader.Problem().IsEmpty())
            << s->uploader.Problem().Serbian().toStdString();
        EXPECT_EQ(s->uploader.Waiting(), 0);
        EXPECT_TRUE(s->uploader.SetAsideSessions().empty());
    }

    // A's next result reaches its session, which is as A measured it.
    measured.rows.push_back(Row(5, 205));
    a->Keep(measured);
    TServerStore reader(Address());
    const Session original = reader.LoadSession(measured.header.uid, QStringLiteral("lab-a"));
    EXPECT_EQ(original.header, measured.header);
    EXPECT_EQ(original.rows, measured.rows);
    // C's copy is C's, named as measured on A; B's is gone.
    const Session copy = reader.LoadSession(measured.header.uid, QStringLiteral("lab-c"));
    EXPECT_EQ(copy.header, edited.header);
    EXPECT_EQ(copy.rows, edited.rows);
    EXPECT_THROW(reader.LoadSession(measured.header.uid, QStringLiteral("lab-b")), StoreError);
    std::vector<QString> listed;
    for (const SessionSummary& s : reader.ListSessions())
        listed.push_back(s.keptBy + u' ' + s.header.station);
    EXPECT_THAT(listed, ::testing::UnorderedElementsAre(QStringLiteral("lab-a lab-a"),
                                                        QStringLiteral("lab-c lab-a")));
}

INSTANTIATE_TEST_SUITE_P(Labs, ForeignSessionsTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? std::string("RolePerStation") : std::string("OneRole");
});

} // namespace
