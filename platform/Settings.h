#pragma once

#include <QString>
#include <QtCore/qnamespace.h>
#include <optional>

namespace platform {

// The program's settings, kept between runs. Values are texts; an absent key gives the default.
class Settings {
public:
    virtual ~Settings() = default;
    virtual QString Value(const QString& key, const QString& fallback = {}) const = 0;
    virtual void SetValue(const QString& key, const QString& value) = 0;
};

// The keys, one place for all of them.
namespace SettingKeys {
// The results store's file; empty means the user's data folder.
inline const QString Database = QStringLiteral("store/database");
// A lab's PostgreSQL server, postgresql://user@host:port/db, which the results go on to; empty
// means none. Never with a password: the client library takes it from ~/.pgpass or PGPASSWORD.
inline const QString Server = QStringLiteral("store/server");
// The name the sessions of this computer carry; empty means the computer's name.
inline const QString Station = QStringLiteral("store/station");
// Results under this many milliseconds are counted as anticipations, not reactions.
inline const QString AnticipationMs = QStringLiteral("figures/anticipation_ms");
// Results of this many milliseconds or more are counted as lapses of attention.
inline const QString LapseMs = QStringLiteral("figures/lapse_ms");
// The language of the window, "sr" or "en"; empty means Serbian. Read when the program starts.
inline const QString Language = QStringLiteral("window/language");
// What answers the stimulus: "mouse", "key" or "mouse_or_key"; empty means either.
inline const QString Response = QStringLiteral("reaction/response");
// The key that answers it, as a key sequence's portable text ("Space"); empty means Space.
inline const QString ResponseKey = QStringLiteral("reaction/response_key");
// "1": trials are shown on the whole screen.
inline const QString FullScreen = QStringLiteral("reaction/full_screen");
} // namespace SettingKeys

// Which presses answer the stimulus.
enum class ResponseChoice { Mouse, Key, MouseOrKey };

// What the settings dialog shows and changes.
struct SettingsValues {
    QString station;
    QString database;
    int anticipationMs = 100;
    int lapseMs = 500;
    // "sr" or "en".
    QString language = QStringLiteral("sr");
    QString server;
    ResponseChoice response = ResponseChoice::MouseOrKey;
    // A Qt::Key.
    int responseKey = Qt::Key_Space;
    bool fullScreen = false;
};

class SettingsDialog {
public:
    virtual ~SettingsDialog() = default;
    // True when the user accepted; `values` then hold what they set.
    virtual bool Edit(SettingsValues& values) = 0;
};

// A line of text the user types, such as a participant's label. Nothing when they cancel.
struct TextQuestion {
    QString title;
    QString label;
    QString text;
};

class TextInput {
public:
    virtual ~TextInput() = default;
    virtual std::optional<QString> AskText(const TextQuestion& question) = 0;
};

} // namespace platform
