/*
 * Maps the session, row, onset and device kinds to and from the names they are stored under, using
 * small constant tables searched in order. The same file holds helpers on rows and header text:
 * row equality, control-character checks, label cleaning, settings lookup and new headers. A name
 * read back that matches no table entry raises StoreError. A kind missing from a table yields an
 * empty name, or, for row kinds, the first entry.
 */
#include "Session.h"

#include "StoreError.h"

#include <QCoreApplication>
#include <QUuid>
#include <algorithm>
#include <array>
#include <utility>

namespace store {

namespace {

const std::array<std::pair<SessionKind, const char*>, 2> SessionKindNames{{
    {SessionKind::Reaction, "reaction"},
    {SessionKind::Calibration, "calibration"},
}};
// What each kind of row is called where it is kept, and what it is. A new kind is a line here.
struct RowKindEntry {
    RowKind kind;
    const char* name;
    // Counted by the results table and the reaction figures.
    bool result;
    bool mayLackTime;
};
// A row kind's flags are read only through EntryOf, so everything about a kind lives on its one
// line here.
const std::array<RowKindEntry, 9> RowKinds{{
    {RowKind::Measured, "measured", true, false},
    {RowKind::Imported, "imported", true, false},
    {RowKind::Entered, "entered", true, false},
    {RowKind::Calibration, "calibration", true, false},
    {RowKind::FalseStart, "false_start", false, true},
    {RowKind::Edited, "edited", true, false},
    {RowKind::Practice, "practice", false, true},
    {RowKind::Anticipation, "anticipation", false, false},
    {RowKind::Timeout, "timeout", false, true},
}};

const RowKindEntry& EntryOf(RowKind kind) {
    for (const RowKindEntry& e : RowKinds)
        if (e.kind == kind)
            return e;
    // A kind that matches no entry falls back to the first, Measured.
    return RowKinds.front();
}

const std::array<std::pair<Onset, const char*>, 3> OnsetNames{{
    {Onset::None, ""},
    {Onset::Frame, "frame"},
    {Onset::Drawing, "drawing"},
}};

const std::array<std::pair<Device, const char*>, 3> DeviceNames{{
    {Device::None, ""},
    {Device::Mouse, "mouse"},
    {Device::Key, "key"},
}};

template <typename Kind, std::size_t N>
QString NameOf(const std::array<std::pair<Kind, const char*>, N>& names, Kind kind) {
    for (const auto& [k, name] : names)
        if (k == kind)
            return QString::fromLatin1(name);
    // An unlisted kind gives a null QString.
    return {};
}

[[noreturn]] void UnknownKind(const QString& name) {
    // Only the first 40 characters of the unknown name go into the message.
    throw StoreError(QT_TRANSLATE_NOOP("Store", "Nepoznata vrsta \"%1\"."), {name.left(40)});
}

template <typename Kind, std::size_t N>
Kind KindOf(const std::array<std::pair<Kind, const char*>, N>& names, const QString& name) {
    for (const auto& [k, n] : names)
        if (name == QLatin1String(n))
            return k;
    UnknownKind(name);
}

// NaN equals NaN here, so rows with NaN in the same fields compare equal; plain == would make such
// a row unequal even to itself.
bool SameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

QString KindName(SessionKind kind) {
    return NameOf(SessionKindNames, kind);
}
QString KindName(RowKind kind) {
    return QString::fromLatin1(EntryOf(kind).name);
}
std::string_view StoredName(RowKind kind) {
    return EntryOf(kind).name;
}
SessionKind SessionKindFromName(const QString& name) {
    return KindOf(SessionKindNames, name);
}
RowKind RowKindFromName(const QString& name) {
    for (const RowKindEntry& e : RowKinds)
        if (name == QLatin1String(e.name))
            return e.kind;
    UnknownKind(name);
}

bool MayLackTime(RowKind kind) {
    return EntryOf(kind).mayLackTime;
}
bool IsResult(RowKind kind) {
    return EntryOf(kind).result;
}

std::vector<double> ResultTimes(std::span<const SessionRow> rows) {
    // This takes the time of every result kind, imported, entered and calibration rows included,
    // unlike the run figures, which use measured and edited rows only.
    std::vector<double> ms;
    ms.reserve(rows.size());
    for (const SessionRow& row : rows)
        if (IsResult(row.kind))
            ms.push_back(row.ms);
    return ms;
}

QString OnsetName(Onset onset) {
    return NameOf(OnsetNames, onset);
}
Onset OnsetFromName(const QString& name) {
    return KindOf(OnsetNames, name);
}
std::string_view StoredName(Onset onset) {
    for (const auto& [o, name] : OnsetNames)
        if (o == onset)
            return name;
    return {};
}
Device DeviceFromName(const QString& name) {
    return KindOf(DeviceNames, name);
}
std::string_view StoredName(Device device) {
    for (const auto& [d, name] : DeviceNames)
        if (d == device)
            return name;
    return {};
}

bool SessionRow::operator==(const SessionRow& other) const {
    return trial == other.trial && SameNumber(ms, other.ms) && kind == other.kind &&
           at == other.at && SameNumber(cyclesMs, other.cyclesMs) &&
           SameNumber(reportedClockMs, other.reportedClockMs) && onset == other.onset &&
           SameNumber(uncertaintyMs, other.uncertaintyMs) &&
           SameNumber(measuredMs, other.measuredMs) && device == other.device;
}

bool HasControlCharacter(const QString& text, bool lineEndsAllowed) {
    return std::any_of(text.begin(), text.end(), [&](QChar c) {
        // Tab, line feed and carriage return pass only when line ends are allowed; every other
        // character of category Other_Control counts.
        if (lineEndsAllowed && (c == u'\t' || c == u'\n' || c == u'\r'))
            return false;
        return c.category() == QChar::Other_Control;
    });
}

QString TypedLabel(const QString& text, qsizetype longest, const char* what) {
    QString label;
    label.reserve(text.size());
    // Tabs and line breaks become spaces, other control characters are dropped, and the length is
    // checked after that: "a", a tab, then "b" becomes "a b", of size 3.
    for (const QChar c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            label += u' ';
        else if (c.category() != QChar::Other_Control)
            label += c;
    }
    if (label.size() > longest)
        throw StoreError(QT_TRANSLATE_NOOP("Store", "%1 je duže od %2 znakova."),
                         {QCoreApplication::translate("Store", what), QString::number(longest)});
    return label;
}

QString SettingValue(const SessionHeader& header, const QString& key) {
    // The '=' in the prefix keeps key lab from matching a line lab2=5; the first matching line
    // wins, and a key that is not found gives a null QString.
    const QString prefix = key + u'=';
    for (const QString& line : header.settings.split(u'\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return {};
}

SessionHeader NewSessionHeader(SessionKind kind, const QString& station,
                               const QString& participant) {
    SessionHeader header;
    // A fresh random UUID without braces; started and ended take the same UTC instant, so a new
    // session starts with zero length.
    header.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    header.kind = kind;
    header.station = station;
    header.participant = participant;
    header.started = QDateTime::currentDateTimeUtc();
    header.ended = header.started;
    return header;
}

} // namespace store
