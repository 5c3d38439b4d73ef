// The line of figures under the reaction panel, and the false starts it counts.
#include "FigureTexts.h"
#include "MainForm.h"

#include <QLabel>
#include <algorithm>

using store::RowKind;
using store::SessionRow;

namespace {

// Yields the fallback when the setting is missing, does not read as a whole number, or is zero or
// negative, so a limit is always positive; for example "abc" fails toInt, and "-5" reads but is
// not above 0.
int LimitSetting(const platform::Settings& settings, const QString& key, int fallback) {
    bool ok = false;
    const int value = settings.Value(key).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

// Any header setting that does not read as a number gives 0. The rows' two timings are gathered
// into parallel vectors in row order, one per clock, so DeviationsOf pairs them by index.
CalibrationFiguresLine CalibrationFigures(const store::Session& session) {
    CalibrationFiguresLine line;
    const double sleep = store::SettingValue(session.header, QStringLiteral("sleep")).toDouble();
    line.clockMhz = store::SettingValue(session.header, QStringLiteral("clock_mhz")).toDouble();
    std::vector<double> queryPerformance, cycles;
    for (const SessionRow& row : session.rows) {
        queryPerformance.push_back(row.ms);
        cycles.push_back(row.cyclesMs);
    }
    line.deviations = DeviationsOf(sleep, queryPerformance, cycles);
    return line;
}

} // namespace

// The defaults come from a default-constructed FigureLimits (100 and 500 ms), and each is replaced
// only by a positive setting.
FigureLimits TMainForm::CurrentFigureLimits() const {
    const FigureLimits defaults;
    return {LimitSetting(services_.settings, platform::SettingKeys::AnticipationMs,
                         defaults.anticipationMs),
            LimitSetting(services_.settings, platform::SettingKeys::LapseMs, defaults.lapseMs)};
}

// False starts are counted apart and kept out of the times, so they weigh on neither the figures
// nor the limit counts; for rows 250, a false start, 90 and 520, falseStarts is 1 and the times
// are 250, 90, 520. The limits are read afresh on each update, so a new setting shows at once.
void TMainForm::UpdateFigures() {
    if (session_.IsCalibration()) {
        FiguresText->setText(CalibrationFiguresText(CalibrationFigures(session_.Session())));
        return;
    }
    ReactionFiguresLine line;
    std::vector<double> times;
    times.reserve(session_.Rows().size());
    for (const SessionRow& row : session_.Rows()) {
        if (row.kind == RowKind::FalseStart)
            ++line.falseStarts;
        else
            times.push_back(row.ms);
    }
    runningFigures_.Set(times);
    line.figures = runningFigures_.Figures();
    line.limits = CurrentFigureLimits();
    line.anticipations = runningFigures_.CountBelow(line.limits.anticipationMs);
    line.lapses = runningFigures_.CountFrom(line.limits.lapseMs);
    FiguresText->setText(ReactionFiguresText(line));
}

// With 4 points shown, the false start gets trial 4, the number the next result will take. It has
// no time (NAN) when none was given.
void TMainForm::RecordFalseStart(std::optional<double> milliseconds) {
    if (!session_.TakesTrials())
        StartNewSession();
    SessionRow row;
    row.kind = RowKind::FalseStart;
    // The trial it cancelled: the one the next result takes.
    row.trial = Series0.PointCount();
    row.ms = milliseconds.value_or(NAN);
    row.at = QDateTime::currentDateTimeUtc();
    session_.Append(row);
}
