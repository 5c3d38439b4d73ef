/*
 * Turns what is known of one measurement into a stated uncertainty and a one-line description of
 * it. UncertaintyMs adds up the frame wait, the compositor's extra frame, the onset span, one poll
 * interval and the program's lag, then halves the sum. AccuracyText lists the conditions and puts
 * that figure in front of them, to one decimal. Both use the same helpers, so an unknown refresh
 * rate counts as 60 Hz and an unknown or non-positive polling rate counts as AssumedPollingHz, in
 * the number and in the text alike.
 */
#include "AccuracyText.h"

#include "NumberText.h"

#include <QCoreApplication>

namespace {

// A screen of an unknown rate is taken for the common 60 Hz.
double FramePeriodMs(const AccuracyFacts& f) {
    return 1000.0 / f.refreshHz.value_or(60.0);
}

double PollingHz(const AccuracyFacts& f) {
    // A zero or negative rate is treated as unknown, which also keeps the 1000.0 / PollingHz
    // division in UncertaintyMs away from zero.
    return f.pollingHz && *f.pollingHz > 0 ? *f.pollingHz : AssumedPollingHz;
}

QString Tr(const char* text) {
    return QCoreApplication::translate("AccuracyText", text);
}

} // namespace

// Example: unsynchronised, 60 Hz, no compositor, no onset span, 1000 Hz mouse and 0.5 ms lag give
// 16.667 + 1 + 0.5 = 18.167, so ±9.1 ms. Synchronised with the same facts and no lag gives 1 / 2 =
// 0.5.
double UncertaintyMs(const AccuracyFacts& f) {
    const double period = FramePeriodMs(f);
    double spread = f.synchronized ? 0.0 : period;
    if (f.composited.value_or(false))
        spread += period;
    spread += f.onsetSpreadMs;
    spread += 1000.0 / PollingHz(f);
    spread += f.programLagMs;
    return spread / 2;
}

QString AccuracyText(const AccuracyFacts& f) {
    QStringList parts;
    parts << (f.refreshHz ? Tr(QT_TRANSLATE_NOOP("AccuracyText", "ekran %1 Hz"))
                                .arg(FormatFixed(*f.refreshHz, 0))
                          : Tr(QT_TRANSLATE_NOOP("AccuracyText", "učestanost ekrana nepoznata")));
    parts << (f.synchronized ? Tr(QT_TRANSLATE_NOOP("AccuracyText", "sinhronizovano"))
                             : Tr(QT_TRANSLATE_NOOP("AccuracyText", "nesinhronizovano")));
    // Doubt about the frame's time is named only for synchronised trials, but onsetSpreadMs counts
    // in UncertaintyMs either way.
    if (f.synchronized && f.onsetDoubt == FrameOnset::Doubt::SimulatedBlank)
        parts << Tr(QT_TRANSLATE_NOOP("AccuracyText", "virtuelni ekran"));
    else if (f.synchronized && f.onsetDoubt != FrameOnset::Doubt::None)
        parts << Tr(QT_TRANSLATE_NOOP("AccuracyText", "vreme slike nepouzdano"));
    if (f.composited.value_or(false))
        parts << Tr(QT_TRANSLATE_NOOP("AccuracyText", "uz kompozitor"));
    const QString device = f.device == store::Device::Key
                               ? Tr(QT_TRANSLATE_NOOP("AccuracyText", "tastatura"))
                               : Tr(QT_TRANSLATE_NOOP("AccuracyText", "miš"));
    const QString rate = FormatFixed(PollingHz(f), 0);
    // This repeats PollingHz's test, so the word for an assumed rate appears exactly when
    // AssumedPollingHz was used.
    const bool known = f.pollingHz && *f.pollingHz > 0;
    parts << device + u' ' +
                 (known ? QStringLiteral("%1 Hz").arg(rate)
                        : Tr(QT_TRANSLATE_NOOP("AccuracyText", "pretpostavljeno %1 Hz")).arg(rate));
    return Tr(QT_TRANSLATE_NOOP("AccuracyText", "Tačnost: ±%1 ms (%2)"))
        .arg(FormatFixed(UncertaintyMs(f), 1), parts.join(QStringLiteral(", ")));
}
