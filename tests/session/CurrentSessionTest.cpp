/*
 * Tests TCurrentSession against a store file and a MirrorView that learns rows only from the
 * changes it is told. Each change must be told as exactly one RowChange that, replayed from the
 * owner's rows, gives the owner's rows, and the store must hold the same rows. Most cases use rows
 * equal in trial and time that differ only in kind, so a change matched by value would show up as
 * a mismatch. Other tests check a hand-edited measurement, result numbering among false starts,
 * and changing another station's session.
 */
#include "CurrentSession.h"
#include "LongCsv.h"
#include "StoreFixture.h"

#include <functional>
#include <gmock/gmock.h>

using namespace store;
using session::RowChange;
using session::TCurrentSession;

namespace {

using What = RowChange::What;

// A view that knows the rows only from the changes it is told.
struct MirrorView {
    // Follow reads the new rows from the owner, so it relies on being called after the owner has
    // applied the change.
    const TCurrentSession& owner;
    std::vector<SessionRow> rows;
    std::vector<RowChange> told;

    void Follow(const RowChange& change) {
        told.push_back(change);
        // Positions come from change.row. Inserted copies change.count rows from that place in the
        // owner, Changed copies one row, Removed erases one, and Reset copies everything.
        const auto at = rows.begin() + std::ptrdiff_t(change.row);
        switch (change.what) {
        case What::Inserted: {
            const auto from = owner.Rows().begin() + std::ptrdiff_t(change.row);
            rows.insert(at, from, from + std::ptrdiff_t(change.count));
            break;
        }
        case What::Changed:
            *at = owner.Rows()[change.row];
            break;
        case What::Removed:
            rows.erase(at);
            break;
        case What::Reset:
            rows = owner.Rows();
            break;
        }
    }
};

struct CurrentSessionTest : StoreFixture {
    // Asked for the store, it opens the fixture's file again each time.
    TSessionKeeper keeper{[&] { return OpenStoreFile(path); }};
    // This station is "lab-1", the station that a changed foreign session must take on.
    TCurrentSession owner{keeper, [] { return QStringLiteral("lab-1"); }};
    MirrorView view{owner, {}, {}};

    CurrentSessionTest() {
        // Registered in the constructor, so the view hears every change from the first one on.
        owner.Listen([this](const RowChange& change) { view.Follow(change); });
    }

    // Reads through a freshly opened store, so it shows what was written rather than what is held
    // in memory. An unknown session gives no rows.
    std::vector<SessionRow> StoredRows() {
        const auto store = Open();
        const auto summary = store->FindSession(owner.Header().uid);
        return summary ? store->LoadSession(summary->id).rows : std::vector<SessionRow>{};
    }
};

// Rows of equal trial and time, told apart only by their kinds: a grid change matched up by
// values lands on the wrong one of them.
struct ChangeCase {
    const char* name;
    std::function<void(TCurrentSession&)> change;
    std::vector<RowKind> kinds;
    std::vector<double> times;
    // The one change the view must be told. Edit takes a row, a trial and a time: Edit(3, 2, 250)
    // renumbers row 3 and keeps its 250.
    RowChange told;
};

TEST_F(CurrentSessionTest, EveryChangeLandsOnItsRowInTheStoreAndTheViews) {
    using enum RowKind;
    const std::vector<ChangeCase> cases{
        {"edit the second of equal rows",
         [](auto& s) { s.Edit(1, 1, 300); },
         {Measured, Entered, FalseStart, Imported},
         {250, 300, 40, 250},
         {What::Changed, 1}},
        {"renumber the last of equal rows",
         [](auto& s) { s.Edit(3, 2, 250); },
         {Measured, Entered, FalseStart, Imported},
         {250, 250, 40, 250},
         {What::Changed, 3}},
        {"insert an equal row between equal rows",
         [](auto& s) { s.Insert(1, Row(1, 250, Entered)); },
         {Measured, Entered, Entered, FalseStart, Imported},
         {250, 250, 250, 40, 250},
         {What::Inserted, 1}},
        {"delete the middle one of equal rows",
         [](auto& s) { s.Remove(1); },
         {Measured, FalseStart, Imported},
         {250, 40, 250},
         {What::Removed, 1}},
        {"delete the first of equal rows",
         [](auto& s) { s.Remove(0); },
         {Entered, FalseStart, Imported},
         {250, 40, 250},
         {What::Removed, 0}},
        {"append an equal row",
         [](auto& s) { s.Append(Row(1, 250, Measured)); },
         {Measured, Entered, FalseStart, Imported, Measured},
         {250, 250, 40, 250, 250},
         {What::Inserted, 4}},
        {"append a false start after equal rows",
         [](auto& s) { s.Append(Row(1, 40, FalseStart)); },
         {Measured, Entered, FalseStart, Imported, FalseStart},
         {250, 250, 40, 250, 40},
         {What::Inserted, 4}},
        {"append equal rows at once",
         [](auto& s) {
             s.Append(std::vector{Row(1, 250, Imported), Row(1, 250, Imported)});
         },
         {Measured, Entered, FalseStart, Imported, Imported, Imported},
         {250, 250, 40, 250, 250, 250},
         {What::Inserted, 4, 2}},
        {"delete a false start between equal rows",
         [](auto& s) { s.Remove(2); },
         {Measured, Entered, Imported},
         {250, 250, 250},
         {What::Removed, 2, 1, false}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts a new session from the same four rows and clears what was told, so
        // only the case's own change is checked.
        owner.StartNew();
        owner.Append(std::vector{Row(1, 250, Measured), Row(1, 250, Entered),
                                 Row(1, 40, FalseStart), Row(1, 250, Imported)});
        view.told.clear();

        c.change(owner);

        std::vector<RowKind> kinds;
        std::vector<double> times;
        for (const SessionRow& row : owner.Rows()) {
            kinds.push_back(row.kind);
            times.push_back(row.ms);
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(times, c.times);
        EXPECT_THAT(view.told, ::testing::ElementsAre(c.told));
        EXPECT_EQ(view.rows, owner.Rows());
        // Besides the rows themselves, the keeper must report that everything was kept.
        EXPECT_TRUE(keeper.AllKept());
        EXPECT_EQ(StoredRows(), owner.Rows());
    }
}

// A measured time changed by hand says so: it becomes an edited row that keeps the time as
// measured, with that measurement's onset, uncertainty and device, in the store and in the long
// CSV.
TEST_F(CurrentSessionTest, AMeasuredTimeEditedByHandKeepsItsMeasurement) {
    // Carries onset, uncertainty and device, which must all survive the edits.
    SessionRow measured = Row(0, 250);
    measured.onset = Onset::Frame;
    measured.uncertaintyMs = 0.5;
    measured.device = Device::Key;
    owner.Append(std::vector{measured, Row(1, 260, RowKind::Entered)});

    owner.Edit(0, 0, 300);
    // A second edit keeps measuredMs at 250, the time first measured, not the 300 of the first
    // edit.
    owner.Edit(0, 0, 320);
    owner.Edit(1, 1, 270);

    const SessionRow& edited = owner.Rows()[0];
    EXPECT_EQ(edited.kind, RowKind::Edited);
    EXPECT_EQ(edited.ms, 320);
    EXPECT_EQ(edited.measuredMs, 250) << "the time measured, not an earlier edit";
    EXPECT_EQ(edited.onset, Onset::Frame);
    EXPECT_EQ(edited.uncertaintyMs, 0.5);
    EXPECT_EQ(edited.device, Device::Key);
    EXPECT_EQ(owner.Rows()[1].kind, RowKind::Entered) << "only a measured time becomes edited";
    EXPECT_TRUE(std::isnan(owner.Rows()[1].measuredMs));
    EXPECT_EQ(StoredRows(), owner.Rows());

    // The CSV must show the row as edited with trial 0 and time 320, then the measurement's frame
    // onset, 0.5 ms, 250 and key. Read back, it must give the same rows.
    const std::string csv = WriteLongCsv(std::span(&owner.Session(), 1));
    EXPECT_NE(csv.find(",onset,uncertainty_ms,measured_rt_ms,device\r\n"), std::string::npos)
        << csv;
    EXPECT_NE(csv.find(",edited,0,320,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",frame,0.5,250,key\r\n"), std::string::npos) << csv;
    EXPECT_EQ(ReadLongCsv(csv).front().rows, owner.Rows());

    // Renumbered only, a measured row keeps its kind.
    owner.Append(Row(2, 280));
    // The trial changes but the time stays 280, so the row stays Measured.
    owner.Edit(2, 5, 280);
    EXPECT_EQ(owner.Rows()[2].kind, RowKind::Measured);
}

TEST_F(CurrentSessionTest, ResultsAreFoundAmongFalseStartsByPlace) {
    using enum RowKind;
    owner.Append(std::vector{Row(0, 40, FalseStart), Row(0, 250), Row(1, 40, FalseStart),
                             Row(1, 40, FalseStart), Row(1, 250)});
    // False starts are not results. The two results are rows 1 and 4, and asking for result 2
    // gives 5, the row count. ResultsBefore(4) is 1, since only row 1 comes before row 4.
    EXPECT_EQ(owner.ResultCount(), 2u);
    EXPECT_EQ(owner.RowOfResult(0), 1u);
    EXPECT_EQ(owner.RowOfResult(1), 4u);
    EXPECT_EQ(owner.RowOfResult(2), 5u) << "one past the last result";
    EXPECT_EQ(owner.ResultsBefore(4), 1u);
}

// Another station's session is shown as it is; changing it makes one of this station, with the
// rows shown, and leaves the other as it was kept.
TEST_F(CurrentSessionTest, ChangingAnotherStationsSessionMakesOneOfThisStation) {
    // A session from station "lab-2" for participant P1, opened while this station's participant
    // is P2.
    Session other = SessionOf({250, 260}, QStringLiteral("P1"));
    other.header.station = QStringLiteral("lab-2");
    owner.SetParticipant(QStringLiteral("P2"));
    owner.Open(other, true);
    EXPECT_FALSE(owner.TakesTrials());
    EXPECT_FALSE(Open()->FindSession(other.header.uid)) << "opening writes nothing";

    // The first change makes a new session: a new uid, station lab-1, participant P2, and the one
    // remaining row stored under it.
    owner.Remove(0);

    EXPECT_FALSE(owner.ReadOnly());
    EXPECT_NE(owner.Header().uid, other.header.uid);
    EXPECT_EQ(owner.Header().station, QStringLiteral("lab-1"));
    EXPECT_EQ(owner.Header().participant, QStringLiteral("P2"));
    EXPECT_EQ(StoredRows(), std::vector{other.rows[1]});
}

} // namespace
