/*
 * Builds the lines of figures shown on the page, for a reaction session and for a calibration run,
 * and reads the anticipation and lapse limits from the settings. Reaction times are shown in whole
 * milliseconds, calibration deviations with three decimals after an explicit sign, and the clock
 * rate with four decimals.
 */
#include "FigureTexts.h"

#include "NumberText.h"

#include <QCoreApplication>

namespace {

QString Ms(double value) {
    return FormatFixed(value, 0);
}

// Deviations above and below the set sleep, both 0 or more, to the microsecond.
QString Above(double value) {
    // The sign is put in front of the formatted value and not taken from it: 1.5 gives "+1.500",
    // and Below(1.5) gives "-1.500".
    return u'+' + FormatFixed(value, 3);
}
QString Below(double value) {
    return u'-' + FormatFixed(value, 3);
}

// A setting that is missing, not a number, zero or negative falls back: "abc" and "-5" both give
// `fallback`.
int LimitSetting(const platform::Settings& settings, const QString& key, int fallback) {
    bool ok = false;
    const int value = settings.Value(key).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

FigureLimits FigureLimitsOf(const platform::Settings& settings) {
    const FigureLimits defaults;
    return {LimitSetting(settings, platform::SettingKeys::AnticipationMs, defaults.anticipationMs),
            LimitSetting(settings, platform::SettingKeys::LapseMs, defaults.lapseMs)};
}

QString ReactionFiguresText(const ReactionFiguresLine& line) {
    // Three short lines: the space between the two buttons is narrow.
    const store::SessionFigures& f = line.figures;
    // The count always appears; the mean, median and extremes follow only when there is at least
    // one result.
    QString first = QCoreApplication::translate("FigureTexts", "Broj rezultata: %1").arg(f.count);
    QString second;
    if (f.count > 0) {
        first += QCoreApplication::translate("FigureTexts", ", srednje %1 ms, medijana %2 ms")
                     .arg(Ms(f.mean), Ms(f.median));
        // A single result has no spread to speak of.
        if (f.count > 1)
            first += QCoreApplication::translate("FigureTexts", ", SD %1 ms").arg(Ms(f.deviation));
        second = QCoreApplication::translate("FigureTexts", "najbrže %1 ms, najsporije %2 ms, ")
                     .arg(Ms(f.fastest), Ms(f.slowest));
    }
    // The false-start count is always added, so with no results the second line holds only that
    // count.
    second +=
        QCoreApplication::translate("FigureTexts", "preuranjeni klikovi: %1").arg(line.falseStarts);
    // The arguments fill %1 to %4 in order: the anticipation limit, the anticipation count, the
    // lapse limit and the lapse count.
    const QString third =
        QCoreApplication::translate("FigureTexts",
                                    "anticipacije (ispod %1 ms): %2, propusti (od %3 ms): %4")
            .arg(line.limits.anticipationMs)
            .arg(line.anticipations)
            .arg(line.limits.lapseMs)
            .arg(line.lapses);
    return first + u'\n' + second + u'\n' + third;
}

// All five values go in one arg call, in order: the two QueryPerformance deviations, the two RDTSC
// deviations, then the clock rate.
QString CalibrationFiguresText(const CalibrationFiguresLine& line) {
    return QCoreApplication::translate(
               "FigureTexts",
               "Kalibracija, odstupanje od sleep vrednosti:\nQueryPerformance %1 / %2 "
               "ms, RDTSC %3 / %4 ms\ntakt procesora %5 MHz")
        .arg(Above(line.deviations.queryPerformanceAbove),
             Below(line.deviations.queryPerformanceBelow), Above(line.deviations.cyclesAbove),
             Below(line.deviations.cyclesBelow), FormatFixed(line.clockMhz, 4));
}
