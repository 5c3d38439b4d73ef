#pragma once

#include "ReactionTrial.h"
#include "Settings.h"

#include <QString>
#include <vector>

// What answers the stimulus, as the settings keep it.
struct ResponseSetting {
    platform::ResponseChoice choice = platform::ResponseChoice::MouseOrKey;
    // A Qt::Key that MayAnswer.
    int key = Qt::Key_Space;

    bool Takes(ResponseDevice device) const;
};

ResponseSetting ReadResponseSetting(const platform::Settings& settings);
void WriteResponseSetting(platform::Settings& settings, const ResponseSetting& setting);
// Whether a key may answer: E and R keep their meaning (they start and reset a trial), and a
// key without a name could not be kept in the settings.
bool MayAnswer(int key);
// The keys the settings offer: Space, Enter, and the letters and digits that may answer (the
// keys response boxes send).
std::vector<int> OfferedResponseKeys();
// "Razmak", "Enter", "A".
QString ResponseKeyName(int key);

// Follows the response key through the window's presses and releases. While a trial waits or
// shows the stimulus the key is the trial's alone: it never reaches a button, whatever has the
// focus (Space would click it). Only a fresh press answers: the system's auto repeat does not,
// and neither does a key held down since before, whose repeats may come unmarked.
class ResponseKey {
public:
    enum class Fate {
        // Not the response key, or no trial runs: the window handles it as ever.
        Pass,
        // The trial's, but no answer.
        Swallow,
        Answer,
    };

    void Use(const ResponseSetting& setting) { setting_ = setting; }
    const ResponseSetting& Setting() const { return setting_; }

    // `running`: the trial waits or shows the stimulus.
    Fate Pressed(int key, bool autoRepeat, bool running);
    Fate Released(int key, bool autoRepeat, bool running);
    // The window lost the keyboard: the key's release may go elsewhere.
    void Lost() { down_ = false; }

private:
    ResponseSetting setting_;
    bool down_ = false;
};
