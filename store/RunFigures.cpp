/*
 * Reduces a session's rows to the vigilance-test figures: each row is sorted into valid times,
 * lapses or false starts; ComputeFigures supplies count, mean, median and deviation; and the speed
 * and tenth figures are worked out here.
 */
#include "RunFigures.h"

#include "SessionFigures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace store {

namespace {

// A reaction to the stimulus, as measured or as changed by hand; what came from elsewhere
// (imported, entered) is no part of a run.
bool IsValidResponse(const SessionRow& row) {
    // Requiring a finite, positive time also keeps 1000 / ms in MeanSpeed finite.
    return (row.kind == RowKind::Measured || row.kind == RowKind::Edited) &&
           std::isfinite(row.ms) && row.ms > 0;
}

double MeanSpeed(std::span<const double> ms) {
    double sum = 0;
    for (double t : ms)
        sum += 1000.0 / t;
    return sum / double(ms.size());
}

} // namespace

RunFigures ComputeRunFigures(std::span<const SessionRow> rows, double lapseMs) {
    RunFigures f;
    std::vector<double> times;
    for (const SessionRow& row : rows) {
        if (IsValidResponse(row)) {
            times.push_back(row.ms);
            if (row.ms >= lapseMs)
                ++f.lapses;
        } else if (row.kind == RowKind::Timeout) {
            ++f.lapses;
        } else if (row.kind == RowKind::FalseStart || row.kind == RowKind::Anticipation) {
            ++f.falseStarts;
        }
    }
    f.lapsesAndFalseStarts = f.lapses + f.falseStarts;
    if (times.empty())
        return f;

    const SessionFigures common = ComputeFigures(times);
    f.valid = common.count;
    f.meanMs = common.mean;
    f.medianMs = common.median;
    f.deviationMs = common.deviation;
    f.meanSpeed = MeanSpeed(times);
    std::sort(times.begin(), times.end());
    // This is ceil(n / 10) in integer arithmetic: 25 responses give (25 + 9) / 10 = 3 and a single
    // response gives 1, so neither span below is ever empty.
    const std::size_t tenth = (times.size() + 9) / 10;
    const std::span<const double> sorted(times);
    double fastest = 0;
    for (double t : sorted.first(tenth))
        fastest += t;
    f.fastestTenthMs = fastest / double(tenth);
    f.slowestTenthSpeed = MeanSpeed(sorted.last(tenth));
    return f;
}

} // namespace store
