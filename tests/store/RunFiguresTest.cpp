// The PVT's figures of a run, against values worked out by hand (and checked with Python's
// statistics module) for runs with practice, false starts, anticipations, timeouts and lapses.
#include "RunFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

using namespace store;

namespace {

// Numbers trials from 1 in list order and sets only kind and ms, so each case reads as a list of
// kind and time pairs.
std::vector<SessionRow> Rows(std::initializer_list<std::pair<RowKind, double>> rows) {
    std::vector<SessionRow> out;
    for (const auto& [kind, ms] : rows) {
        SessionRow row;
        row.trial = double(out.size() + 1);
        row.kind = kind;
        row.ms = ms;
        out.push_back(row);
    }
    return out;
}

constexpr auto M = RowKind::Measured;

} // namespace

TEST(RunFigures, ThePvtFiguresOfARun) {
    const std::vector<SessionRow> mix = Rows({{RowKind::Practice, 250},
                                              {RowKind::Practice, NAN},
                                              {M, 200},
                                              {M, 250},
                                              {RowKind::FalseStart, 1200},
                                              {M, 300},
                                              {M, 400},
                                              {RowKind::Anticipation, 80},
                                              {M, 500},
                                              {RowKind::Timeout, NAN},
                                              {M, 600}});
    // In the mix, the six measured times 200 to 600 give a mean of 2250/6 = 375 and a median of
    // (300+400)/2 = 350. The sample deviation is sqrt(118750/5) = 154.11, and the mean of 1000/ms
    // is 18.5/6 = 3.0833. The fastest tenth is 200, and the slowest tenth's speed is 1000/600. At
    // 500 ms the lapses are 500, 600 and the timeout, giving 3; at 355 ms, 400 is added for 4. The
    // anticipation and the false start make 2, and practice rows count nowhere.
    const struct {
        const char* what;
        std::vector<SessionRow> rows;
        double lapseMs;
        RunFigures expected;
    } cases[] = {
        {"a run's mix",
         mix,
         500,
         {6, 375, 350, 154.1103500742244, 3.083333333333334, 200, 1.6666666666666667, 3, 2, 5}},
        {"the same run at the short test's 355 ms",
         mix,
         355,
         {6, 375, 350, 154.1103500742244, 3.083333333333334, 200, 1.6666666666666667, 4, 2, 6}},
        {"eleven responses: the tenths are two each",
         Rows({{M, 180},
               {M, 200},
               {M, 220},
               {M, 240},
               {M, 260},
               {M, 280},
               {RowKind::Edited, 300},
               {M, 320},
               {M, 340},
               {M, 360},
               {M, 1000}}),
         500,
         {11, 336.3636363636364, 280, 227.47627248892255, 3.6238678879053214, 190,
          1.8888888888888888, 1, 0, 1}},
        {"no valid response",
         Rows({{RowKind::Timeout, NAN}, {RowKind::FalseStart, NAN}, {RowKind::Practice, 300}}),
         500,
         {0, 0, 0, 0, 0, 0, 0, 1, 1, 2}},
    };
    // In the eleven-response case the edited 300 ms row counts as valid. The fastest two, 180 and
    // 200, average 190; the slowest two have speeds 2.778 and 1, which average 1.889.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RunFigures f = ComputeRunFigures(c.rows, c.lapseMs);
        const RunFigures& expected = c.expected;
        EXPECT_EQ(f.valid, expected.valid);
        EXPECT_NEAR(f.meanMs, expected.meanMs, 1e-9);
        EXPECT_NEAR(f.medianMs, expected.medianMs, 1e-9);
        EXPECT_NEAR(f.deviationMs, expected.deviationMs, 1e-9);
        EXPECT_NEAR(f.meanSpeed, expected.meanSpeed, 1e-12);
        EXPECT_NEAR(f.fastestTenthMs, expected.fastestTenthMs, 1e-9);
        EXPECT_NEAR(f.slowestTenthSpeed, expected.slowestTenthSpeed, 1e-12);
        EXPECT_EQ(f.lapses, expected.lapses);
        EXPECT_EQ(f.falseStarts, expected.falseStarts);
        EXPECT_EQ(f.lapsesAndFalseStarts, expected.lapsesAndFalseStarts);
    }
}

// Each kind is turned into its name and back, and none counts as a result.
TEST(RunFigures, TheRunsKindsAreKeptByNameAndAreNoResults) {
    for (const RowKind kind : {RowKind::Practice, RowKind::Anticipation, RowKind::Timeout}) {
        SCOPED_TRACE(KindName(kind).toStdString());
        EXPECT_EQ(RowKindFromName(KindName(kind)), kind);
        EXPECT_FALSE(IsResult(kind));
    }
    // A timeout may have no time; an anticipation must have one.
    EXPECT_TRUE(MayLackTime(RowKind::Timeout));
    EXPECT_FALSE(MayLackTime(RowKind::Anticipation));
}
