// The response key on its own: which of the window's key events answer, and the setting.
#include "ResponseKey.h"
#include "FakePlatform.h"

#include <gtest/gtest.h>

namespace {

using Fate = ResponseKey::Fate;
using platform::ResponseChoice;

// One event of the window. running tells whether a trial runs at that moment, and Lost stands for
// the keyboard being lost.
struct KeyEvent {
    enum Kind { Press, Release, Lost } kind;
    int key = Qt::Key_Space;
    bool autoRepeat = false;
    bool running = true;
};

KeyEvent Down(int key = Qt::Key_Space, bool running = true) {
    return {KeyEvent::Press, key, false, running};
}
KeyEvent Repeat() {
    return {KeyEvent::Press, Qt::Key_Space, true, true};
}
KeyEvent Up(bool running = true) {
    return {KeyEvent::Release, Qt::Key_Space, false, running};
}

// Each case feeds one ResponseKey a sequence of events and compares its fate for each. Only a
// fresh press of the chosen key during a trial answers; its release and repeats are swallowed;
// other keys and events outside a trial pass on.
TEST(ResponseKey, OnlyAFreshPressOfTheKeyAnswersAndNoneReachesTheWindowDuringATrial) {
    const struct {
        const char* name;
        ResponseChoice choice;
        std::vector<KeyEvent> events;
        std::vector<Fate> fates;
    } cases[] = {
        {"a press and its release",
         ResponseChoice::MouseOrKey,
         {Down(), Up()},
         {Fate::Answer, Fate::Swallow}},
        {"the system's auto repeat",
         ResponseChoice::MouseOrKey,
         {Down(), Repeat(), Repeat()},
         {Fate::Answer, Fate::Swallow, Fate::Swallow}},
        // Held since the idle panel: its repeats, marked or not, are no answer.
        {"held from before the trial",
         ResponseChoice::Key,
         {Down(Qt::Key_Space, false), Repeat(), Down(), Up(), Down()},
         {Fate::Pass, Fate::Swallow, Fate::Swallow, Fate::Swallow, Fate::Answer}},
        {"a release lost with the keyboard",
         ResponseChoice::Key,
         {Down(), {KeyEvent::Lost}, Down()},
         {Fate::Answer, Fate::Pass, Fate::Answer}},
        {"keys are no answer where only the mouse is",
         ResponseChoice::Mouse,
         {Down(), Up()},
         {Fate::Swallow, Fate::Swallow}},
        {"another key",
         ResponseChoice::MouseOrKey,
         {Down(Qt::Key_R), Down(Qt::Key_Return)},
         {Fate::Pass, Fate::Pass}},
        {"no trial runs",
         ResponseChoice::MouseOrKey,
         {Down(Qt::Key_Space, false), Up(false)},
         {Fate::Pass, Fate::Pass}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new ResponseKey for each case, so that no held key carries over from the case before.
        ResponseKey key;
        key.Use({c.choice, Qt::Key_Space});
        std::vector<Fate> fates;
        for (const KeyEvent& e : c.events) {
            switch (e.kind) {
            case KeyEvent::Press:
                fates.push_back(key.Pressed(e.key, e.autoRepeat, e.running));
                break;
            case KeyEvent::Release:
                fates.push_back(key.Released(e.key, e.autoRepeat, e.running));
                break;
            // Lost returns no fate, so Pass is pushed in its place to keep fates aligned with
            // events.
            case KeyEvent::Lost:
                key.Lost();
                fates.push_back(Fate::Pass);
                break;
            }
        }
        EXPECT_EQ(fates, c.fates);
    }
}

// Checks the defaults, the round trip through the stored text, and the fallbacks for stored values
// that cannot be used.
TEST(ResponseKey, TheSettingIsKeptAndAKeyThatCannotAnswerLeavesSpace) {
    platform::FakeSettings settings;
    const ResponseSetting fresh = ReadResponseSetting(settings);
    EXPECT_EQ(fresh.choice, ResponseChoice::MouseOrKey);
    EXPECT_EQ(fresh.key, Qt::Key_Space);

    WriteResponseSetting(settings, {ResponseChoice::Key, Qt::Key_Return});
    // The choice is stored as the text "key" and the key as its name, "Return".
    EXPECT_EQ(settings.values[platform::SettingKeys::Response], QStringLiteral("key"));
    EXPECT_EQ(settings.values[platform::SettingKeys::ResponseKey], QStringLiteral("Return"));
    const ResponseSetting back = ReadResponseSetting(settings);
    EXPECT_EQ(back.choice, ResponseChoice::Key);
    EXPECT_EQ(back.key, Qt::Key_Return);

    // Letters, combinations, lists, unknown names and the empty text all read back as Space.
    for (const char* text : {"E", "r", "Ctrl+A", "A, B", "nothing", ""}) {
        SCOPED_TRACE(text);
        settings.values[platform::SettingKeys::ResponseKey] = QString::fromLatin1(text);
        EXPECT_EQ(ReadResponseSetting(settings).key, Qt::Key_Space);
    }
    // An unknown choice reads back as MouseOrKey.
    settings.values[platform::SettingKeys::Response] = QStringLiteral("foot pedal");
    EXPECT_EQ(ReadResponseSetting(settings).choice, ResponseChoice::MouseOrKey);
    EXPECT_TRUE(MayAnswer(Qt::Key_1));
    EXPECT_FALSE(MayAnswer(Qt::Key_E));
}

} // namespace
