/*
 * Converts the response setting to and from the settings store, decides which keys may answer and
 * which the settings offer, and follows the response key's presses and releases during a trial.
 * ReadResponseSetting and WriteResponseSetting share the ChoiceNames table, so a choice is written
 * under the same name it is read back by. Pressed and Released share down_: a press sets it, and
 * only a release that is not an auto repeat clears it, so a key held since before a trial cannot
 * answer.
 */
#include "ResponseKey.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <array>
#include <utility>

namespace {

const std::array<std::pair<platform::ResponseChoice, QLatin1StringView>, 3> ChoiceNames{{
    {platform::ResponseChoice::Mouse, QLatin1StringView("mouse")},
    {platform::ResponseChoice::Key, QLatin1StringView("key")},
    {platform::ResponseChoice::MouseOrKey, QLatin1StringView("mouse_or_key")},
}};

} // namespace

// MouseOrKey leaves the switch, and so does any value outside the three listed, so both accept
// every device except None.
bool ResponseSetting::Takes(ResponseDevice device) const {
    switch (choice) {
    case platform::ResponseChoice::Mouse:
        return device == ResponseDevice::Mouse;
    case platform::ResponseChoice::Key:
        return device == ResponseDevice::Key;
    case platform::ResponseChoice::MouseOrKey:
        break;
    }
    return device != ResponseDevice::None;
}

bool MayAnswer(int key) {
    // Key 0 and Key_unknown stand for no key at all; a key whose portable text is empty has no
    // name to store, so it could not be read back from the settings.
    if (key == Qt::Key_E || key == Qt::Key_R || key == 0 || key == Qt::Key_unknown)
        return false;
    return !QKeySequence(key).toString(QKeySequence::PortableText).isEmpty();
}

std::vector<int> OfferedResponseKeys() {
    std::vector<int> keys{Qt::Key_Space, Qt::Key_Return};
    // E and R are dropped here, while the digits are added without the check.
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        if (MayAnswer(key))
            keys.push_back(key);
    for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
        keys.push_back(key);
    return keys;
}

QString ResponseKeyName(int key) {
    if (key == Qt::Key_Space)
        return QCoreApplication::translate("ResponseKey", "Razmak");
    if (key == Qt::Key_Return)
        return QStringLiteral("Enter");
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

ResponseSetting ReadResponseSetting(const platform::Settings& settings) {
    ResponseSetting setting;
    // A stored name that matches no entry leaves the default MouseOrKey.
    const QString choice = settings.Value(platform::SettingKeys::Response);
    for (const auto& [c, name] : ChoiceNames)
        if (choice == name)
            setting.choice = c;
    // Only a single key without modifiers is accepted: "Ctrl+A" has one key but carries a
    // modifier, and "A, B" holds two keys, so both are rejected.
    const QKeySequence key = QKeySequence::fromString(
        settings.Value(platform::SettingKeys::ResponseKey), QKeySequence::PortableText);
    // A key of a later version, or one typed into the file by hand, that cannot answer leaves
    // Space.
    if (key.count() == 1 && MayAnswer(key[0].key()) && key[0].keyboardModifiers() == 0)
        setting.key = key[0].key();
    return setting;
}

void WriteResponseSetting(platform::Settings& settings, const ResponseSetting& setting) {
    for (const auto& [c, name] : ChoiceNames)
        if (c == setting.choice)
            settings.SetValue(platform::SettingKeys::Response, name);
    // The key is written in portable text, the same form that ReadResponseSetting parses.
    settings.SetValue(platform::SettingKeys::ResponseKey,
                      QKeySequence(setting.key).toString(QKeySequence::PortableText));
}

ResponseKey::Fate ResponseKey::Pressed(int key, bool autoRepeat, bool running) {
    if (key != setting_.key)
        return Fate::Pass;
    // Freshness is judged before down_ is set: a first press finds down_ false, but a second press
    // with no release in between finds it true and is swallowed.
    const bool fresh = !autoRepeat && !down_;
    down_ = true;
    // down_ is recorded even when no trial is running, so a key held since before Start still
    // counts as not fresh.
    if (!running)
        return Fate::Pass;
    // When the setting accepts only the mouse, even a fresh press is swallowed while a trial runs.
    return fresh && setting_.Takes(ResponseDevice::Key) ? Fate::Answer : Fate::Swallow;
}

ResponseKey::Fate ResponseKey::Released(int key, bool autoRepeat, bool running) {
    if (key != setting_.key)
        return Fate::Pass;
    // Releases that belong to auto repeat leave down_ set, so the key stays held until a real
    // release.
    if (!autoRepeat)
        down_ = false;
    return running ? Fate::Swallow : Fate::Pass;
}
