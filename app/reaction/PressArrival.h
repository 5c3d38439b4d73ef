#pragma once

#include "ReactionTrial.h"

#include <cstdint>
#include <optional>

// When the window system's last mouse press, or key press, reached the GUI thread, as a reading
// of the performance counter taken before the toolkit turns it into an event: from there to the
// stop count is the program's own lag in handling a response.
class PressArrival {
public:
    // Watches the window system's events from now on. Call once, after the application object
    // exists; without it, Last stays empty.
    static void Install();
    static std::optional<std::int64_t> Last(ResponseDevice device) {
        return device == ResponseDevice::Key ? lastKey_ : lastButton_;
    }

private:
    friend class PressWatcher;
    static inline std::optional<std::int64_t> lastButton_;
    static inline std::optional<std::int64_t> lastKey_;
};
