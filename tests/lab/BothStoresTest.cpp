// The station's file and the lab's server keep the same sessions the same way: one suite runs
// against both and looks at the columns as the databases hold them.
#include "LabFixture.h"
#include "StoredColumns.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

using namespace store;

namespace {

// A column as the database holds it: NULL apart from every value, numbers to the last digit.
QString Raw(const QVariant& v) {
    // NULL is tested first, so a null value never shows up as an empty string or as 0.
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 17);
    return v.toString();
}

// The query's rows, each as its columns.
std::vector<QStringList> RawRows(QSqlQuery& q) {
    std::vector<QStringList> rows;
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < q.record().count(); ++c)
            row << Raw(q.value(c));
        rows.push_back(row);
    }
    return rows;
}

// Each side fills in %1. The local side uses a subquery because its rows key sessions by integer
// id. The server side binds the uid directly. ORDER BY position gives the order in which the rows
// were kept.
const QString RowsInOrder =
    QStringLiteral("SELECT kind, trial, ms, at, cycles_ms, reported_ms, onset, uncertainty_ms, "
                   "device FROM rows WHERE session = %1 ORDER BY position");

// A second connection to the database, for what the store itself does not show.
struct Peek {
    TConnection connection;
    explicit Peek(const QString& driver) : connection(driver) {}
    std::vector<QStringList> Rows(const QString& sql, const QString& bound = {}) {
        QSqlQuery q(connection.Database());
        EXPECT_TRUE(q.prepare(sql)) << sql.toStdString();
        // A default QString is null, not just empty, so bound is added only when a caller passes
        // one.
        if (!bound.isNull())
            q.addBindValue(bound);
        EXPECT_TRUE(q.exec()) << sql.toStdString();
        return RawRows(q);
    }
};

struct LocalSide {
    QTemporaryDir folder;
    // The members are initialised in declaration order. The path needs the folder and the store
    // needs the path, so reordering them breaks construction.
    QString path = folder.filePath(QStringLiteral("results.sqlite"));
    std::unique_ptr<TResultsStore> store = OpenStoreFile(path).store;
    Peek peek{QStringLiteral("QSQLITE")};

    explicit LocalSide(LabCase&) {
        // Opens a second SQLite connection on the same file, so the raw queries see what the store
        // wrote.
        peek.connection.Database().setDatabaseName(path);
        peek.connection.Database().open();
    }
    void Write(const Session& s, std::size_t from = 0) {
        // EnsureSession yields the session's key, and WriteRows rewrites the rows from index
        // `from` on.
        store->WriteRows(store->EnsureSession(s.header), s.header, s.rows, from);
    }
    Session Load(const QString& uid) { return store->LoadSession(store->FindSession(uid)->id); }
    std::vector<SessionSummary> List() { return store->ListSessions(); }
    std::vector<QStringList> RawRows(const QString& uid) {
        return peek.Rows(RowsInOrder.arg(QStringLiteral("(SELECT id FROM sessions WHERE uid = ?)")),
                         uid);
    }
    std::vector<QStringList> RawFigures(const QString& uid) {
        return peek.Rows(QStringLiteral("SELECT n, mean FROM sessions WHERE uid = ?"), uid);
    }
    // Each column as "name type".
    QStringList Columns(const QString& table) {
        QStringList columns;
        for (const QStringList& c :
             peek.Rows(QStringLiteral("SELECT name || ' ' || type FROM pragma_table_info(?) "
                                      "ORDER BY cid"),
                       table))
            columns << c[0];
        return columns;
    }
    static constexpr Dialect dialect = Dialect::Sqlite;
    static QStringList ServerOnly(const QString&) { return {}; }
    // The columns that come before the mapped ones: rows are keyed by session and position,
    // sessions by id.
    static QStringList KeyColumns(const QString& table) {
        if (table == QLatin1String("rows"))
            return {QStringLiteral("session INTEGER"), QStringLiteral("position INTEGER")};
        return {QStringLiteral("id INTEGER")};
    }
};

struct ServerSide {
    TServerStore store;
    Peek peek{QStringLiteral("QPSQL")};

    explicit ServerSide(LabCase& lab) : store(lab.Address()) {
        QSqlDatabase db = peek.connection.Database();
        const ServerAddress a = lab.Address();
        db.setHostName(a.host);
        db.setPort(a.port);
        db.setUserName(a.user);
        db.setDatabaseName(a.database);
        db.open();
    }
    // As the uploader sends it: the figures the station counted, the rows from a place on.
    void Write(const Session& s, std::size_t from = 0) {
        // The figures are computed from all rows, while only the rows from index `from` on are
        // sent, as the uploader does.
        store.Upload(s.header, ComputeFigures(ResultTimes(s.rows)), std::span(s.rows).subspan(from),
                     from);
    }
    // The sessions here are made for station "lab-1", so they are loaded as that station's copy.
    Session Load(const QString& uid) { return store.LoadSession(uid, QStringLiteral("lab-1")); }
    std::vector<SessionSummary> List() { return store.ListSessions(); }
    std::vector<QStringList> RawRows(const QString& uid) {
        return peek.Rows(RowsInOrder.arg(QStringLiteral("?")), uid);
    }
    std::vector<QStringList> RawFigures(const QString& uid) {
        return peek.Rows(QStringLiteral("SELECT n, mean FROM sessions WHERE uid = ?"), uid);
    }
    // The mapped columns, in their order, and the server's own, which only it keeps.
    QStringList Columns(const QString& table) {
        QStringList columns;
        for (const QStringList& c :
             peek.Rows(QStringLiteral("SELECT column_name || ' ' || data_type FROM "
                                      "information_schema.columns WHERE table_name = ? "
                                      "ORDER BY ordinal_position"),
                       table))
            if (!ServerOnly(table).contains(c[0]))
                columns << c[0];
        return columns + ServerOnly(table);
    }
    // Which station's copy a session is, what it was copied from, which upload it holds.
    static QStringList ServerOnly(const QString& table) {
        if (table == QLatin1String("rows"))
            return {QStringLiteral("station text")};
        return {QStringLiteral("version bigint"), QStringLiteral("copied_from text")};
    }
    static constexpr Dialect dialect = Dialect::Postgres;
    static QStringList KeyColumns(const QString& table) {
        if (table == QLatin1String("rows"))
            return {QStringLiteral("session text"), QStringLiteral("position integer")};
        // On the server, no key column comes before the mapped session columns.
        return {};
    }
};

template <typename Side> struct BothStoresTest : LabFixture {
    // Each side is built with the fixture itself as its LabCase, which gives ServerSide its
    // address.
    Side side{*this};

    static SessionRow At(int trial, double ms, RowKind kind = RowKind::Measured) {
        SessionRow row = Row(trial, ms);
        row.kind = kind;
        return row;
    }
};

using Sides = ::testing::Types<LocalSide, ServerSide>;
class SideNames {
public:
    // Names the two instantiations "Local" and "Server" in test output.
    template <typename T> static std::string GetName(int) {
        return std::is_same_v<T, LocalSide> ? "Local" : "Server";
    }
};
TYPED_TEST_SUITE(BothStoresTest, Sides, SideNames);

struct Case {
    const char* name;
    Session session;
    // The rows' columns as kept: kind, trial, ms, at, cycles_ms, reported_ms, onset,
    // uncertainty_ms, device.
    std::vector<QStringList> rows;
    // The session's count and mean.
    QStringList figures;
};

std::vector<Case> Cases() {
    using Self = BothStoresTest<LocalSide>;
    std::vector<Case> cases;

    Session measured = LabCase::NewSession(QStringLiteral("lab-1"), 0);
    measured.header.participant = QStringLiteral("Ana");
    measured.rows = {Self::At(0, 250.25), Self::At(1, 299.75), Self::At(2, 275)};
    measured.rows[0].onset = Onset::Frame;
    measured.rows[0].uncertaintyMs = 0.5;
    measured.rows[1].onset = Onset::Drawing;
    measured.rows[1].uncertaintyMs = 8.25;
    measured.rows[0].device = Device::Mouse;
    measured.rows[1].device = Device::Key;
    cases.push_back(
        {"MeasuredWithFrameAndDrawingOnsets",
         measured,
         {{"measured", "0", "250.25", "1800000000000", "NULL", "NULL", "frame", "0.5", "mouse"},
          {"measured", "1", "299.75", "1800000001500", "NULL", "NULL", "drawing", "8.25", "key"},
          {"measured", "2", "275", "1800000003000", "NULL", "NULL", "NULL", "NULL", "NULL"}},
         {"3", "275"}});

    Session falseStarts = LabCase::NewSession(QStringLiteral("lab-1"), 0);
    falseStarts.rows = {Self::At(0, 250), Self::At(1, 812, RowKind::FalseStart),
                        Self::At(1, NAN, RowKind::FalseStart), Self::At(1, 300)};
    falseStarts.rows[1].device = Device::Key;
    cases.push_back(
        {"FalseStartsWithAndWithoutATime",
         falseStarts,
         {{"measured", "0", "250", "1800000000000", "NULL", "NULL", "NULL", "NULL", "NULL"},
          {"false_start", "1", "812", "1800000001500", "NULL", "NULL", "NULL", "NULL", "key"},
          {"false_start", "1", "NULL", "1800000001500", "NULL", "NULL", "NULL", "NULL", "NULL"},
          {"measured", "1", "300", "1800000001500", "NULL", "NULL", "NULL", "NULL", "NULL"}},
         {"2", "275"}});

    Session calibration = LabCase::NewSession(QStringLiteral("lab-1"), 0);
    calibration.header.kind = SessionKind::Calibration;
    calibration.header.settings = QStringLiteral("sleep=17\niterations=2");
    calibration.rows = {Self::At(0, 17.5, RowKind::Calibration),
                        Self::At(1, 16.5, RowKind::Calibration)};
    calibration.rows[0].cyclesMs = 17.25;
    calibration.rows[0].reportedClockMs = 17;
    calibration.rows[1].cyclesMs = 16.75;
    cases.push_back(
        {"CalibrationRun",
         calibration,
         {{"calibration", "0", "17.5", "1800000000000", "17.25", "17", "NULL", "NULL", "NULL"},
          {"calibration", "1", "16.5", "1800000001500", "16.75", "NULL", "NULL", "NULL", "NULL"}},
         {"2", "17"}});
    return cases;
}

TYPED_TEST(BothStoresTest, KeepsEachKindOfRowAsTheOtherStoreDoes) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // All cases go into one store one after another, so the list below must hold exactly one
        // summary per case.
        this->side.Write(c.session);
        const Session back = this->side.Load(c.session.header.uid);
        EXPECT_EQ(back.header, c.session.header);
        EXPECT_EQ(back.rows, c.session.rows);
        // Besides the round trip, the columns are compared as the database holds them, so both
        // stores must encode each value alike.
        EXPECT_EQ(this->side.RawRows(c.session.header.uid), c.rows);
        EXPECT_EQ(this->side.RawFigures(c.session.header.uid), std::vector<QStringList>{c.figures});
    }
    const std::vector<SessionSummary> list = this->side.List();
    ASSERT_EQ(list.size(), Cases().size());
    for (const SessionSummary& s : list)
        EXPECT_EQ(s.figures, ComputeFigures(ResultTimes(this->side.Load(s.header.uid).rows)));
}

// An edit, an insertion or a deletion is written from its place on.
TYPED_TEST(BothStoresTest, RewritesFromAPlaceKeepingTheRowsBefore) {
    Session s = LabCase::NewSession(QStringLiteral("lab-1"), 4);
    this->side.Write(s);
    s.rows[2].ms = 999;
    s.rows.push_back(this->At(4, NAN, RowKind::FalseStart));
    s.header.participant = QStringLiteral("Marko");
    // Rewrites from index 2: the edited row 2, the rows after it and the appended false start.
    // Rows 0 and 1 stay as first written, and the header change is kept too.
    this->side.Write(s, 2);
    EXPECT_EQ(this->side.Load(s.header.uid).rows, s.rows);
    EXPECT_EQ(this->side.Load(s.header.uid).header, s.header);
    s.rows.resize(1);
    // Writing from index 1 after shrinking to one row deletes every stored row from position 1 on.
    this->side.Write(s, 1);
    EXPECT_EQ(this->side.Load(s.header.uid).rows, s.rows);
}

// A column added to the mapping without a schema step would fail every write; one of another
// type would change its values.
TYPED_TEST(BothStoresTest, TheTablesHaveTheMappedColumnsOfTheMappedTypes) {
    const auto named = [](std::string_view name, ColumnType type) {
        // The name is taken with its explicit size, because a string_view need not be
        // null-terminated.
        return QString::fromLatin1(name.data(), qsizetype(name.size())) + u' ' +
               QLatin1String(SqlType(type, TypeParam::dialect).data());
    };
    QStringList rows = TypeParam::KeyColumns(QStringLiteral("rows"));
    for (const RowColumn& c : RowColumns)
        rows << named(c.name, TypeOf(c));
    QStringList sessions = TypeParam::KeyColumns(QStringLiteral("sessions"));
    for (const HeaderColumn& c : HeaderColumns)
        sessions << named(c.name, TypeOf(c));
    for (const FigureColumn& c : FigureColumns)
        sessions << named(c.name, TypeOf(c));
    // The expected order is key columns, then the mapped columns in mapping order, then any
    // server-only columns.
    EXPECT_EQ(this->side.Columns(QStringLiteral("rows")),
              rows + TypeParam::ServerOnly(QStringLiteral("rows")));
    EXPECT_EQ(this->side.Columns(QStringLiteral("sessions")),
              sessions + TypeParam::ServerOnly(QStringLiteral("sessions")));
}

} // namespace
