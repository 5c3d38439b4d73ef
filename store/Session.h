#pragma once

#include <QDateTime>
#include <QString>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace store {

enum class SessionKind { Reaction, Calibration };

// Where a row came from. The names are kept in the database and in exported files. A false
// start is a press before the stimulus: its time runs from the yellow panel's paint to the press
// and is NaN where the platform gives no event times. It is no result: the results table and
// the reaction figures leave it out. An edited row is a measured time changed by hand: it keeps
// the time as measured beside the new one, and the onset and uncertainty of that measurement.
// A run of trials adds three kinds that are kept and exported but are no results: a practice
// trial (whatever its outcome), an anticipation (a response sooner after the stimulus than
// anyone reacts; its time runs from the stimulus) and a timeout (no response in time: no time).
enum class RowKind {
    Measured,
    Imported,
    Entered,
    Calibration,
    FalseStart,
    Edited,
    Practice,
    Anticipation,
    Timeout,
};

// What a measured time counts from: the screen's report of the frame that showed the stimulus,
// or the program's drawing of it where the screen gives no such report. Rows that were not
// measured, and rows of versions that did not keep it, have none.
enum class Onset { None, Frame, Drawing };

// What answered the stimulus: a mouse press or a key. Rows that are no response, and rows of
// versions that did not keep it, have none.
enum class Device { None, Mouse, Key };

QString KindName(SessionKind kind);
QString KindName(RowKind kind);
// The same name without a conversion, for writing many rows.
std::string_view StoredName(RowKind kind);
// Throws StoreError for a name no version of the program writes.
SessionKind SessionKindFromName(const QString& name);
RowKind RowKindFromName(const QString& name);
// A row of this kind may have no time: a false start the platform could not time.
bool MayLackTime(RowKind kind);
// A row of this kind is a result: the results table and the reaction figures count it.
bool IsResult(RowKind kind);
// "frame", "drawing", or an empty text for none; an unknown name throws StoreError.
QString OnsetName(Onset onset);
Onset OnsetFromName(const QString& name);
std::string_view StoredName(Onset onset);
// "mouse", "key", or an empty text for none; an unknown name throws StoreError.
Device DeviceFromName(const QString& name);
std::string_view StoredName(Device device);

// One row of a session as the results table shows it. A calibration row also keeps the same
// sleep as timed by the cycle counter two ways; elsewhere those are NaN.
struct SessionRow {
    double trial = 0;
    double ms = 0;
    RowKind kind = RowKind::Measured;
    QDateTime at;
    double cyclesMs = NAN;
    double reportedClockMs = NAN;
    // A measured time's onset and how far it may be off, in milliseconds (NaN where unknown);
    // an edited row's are those of its measurement.
    Onset onset = Onset::None;
    double uncertaintyMs = NAN;
    // An edited row's time as it was measured; NaN in every other row.
    double measuredMs = NAN;
    // What answered: a measured time's, an edited one's and a false start's.
    Device device = Device::None;

    bool operator==(const SessionRow& other) const;
};

struct SessionHeader {
    // Unique across computers, so that a session moved between them is recognised.
    QString uid;
    SessionKind kind = SessionKind::Reaction;
    QString station;
    QString participant;
    QDateTime started;
    QDateTime ended;
    // What a calibration run was set to and what it reported, as "key=value" lines.
    QString settings;

    bool operator==(const SessionHeader& other) const = default;
};

struct Session {
    SessionHeader header;
    std::vector<SessionRow> rows;
};

// The times of the rows that are results, in their order.
std::vector<double> ResultTimes(std::span<const SessionRow> rows);

// The longest texts a session keeps, in characters. A station's name is also its role's name on
// a lab's server, which takes 63 bytes; a name of that many characters is checked there.
constexpr qsizetype LongestUid = 100;
constexpr qsizetype LongestStation = 63;
constexpr qsizetype LongestParticipant = 1000;
constexpr qsizetype LongestSettings = 65536;

// Whether the text holds a control character (NUL among them), other than tabs and line ends
// where `lineEndsAllowed`. A database driver may cut a text at a NUL.
bool HasControlCharacter(const QString& text, bool lineEndsAllowed);

// A label typed in the window (a participant's, a station's name) as a session keeps it: line
// ends and tabs become spaces and other control characters, NUL among them, are taken out,
// since a database driver may cut a text at one. Raises StoreError naming `what` (a marked
// text) when the label is longer than `longest` characters.
QString TypedLabel(const QString& text, qsizetype longest, const char* what);

// One value of a header's settings ("key=value" lines), or an empty text when it has none.
QString SettingValue(const SessionHeader& header, const QString& key);

// A new session's header: a fresh uid, started now.
SessionHeader NewSessionHeader(SessionKind kind, const QString& station,
                               const QString& participant);

} // namespace store
