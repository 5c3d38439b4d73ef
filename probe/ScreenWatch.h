#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

typedef struct _XDisplay Display;

namespace probe {

// The probe's view of the X server: it finds the program's window, watches one pixel of it
// through the server's damage reports and injects keys and button presses with XTest. Nothing
// of this goes through the program.
class ScreenWatch {
public:
    // Opens the display, retrying until `timeoutNs` has passed.
    ScreenWatch(const std::string& display, std::int64_t timeoutNs);
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // Waits for a mapped top-level window whose title contains `title`, gives it the keyboard
    // and puts the pointer on the window point (x, y), which the pixel watch then samples.
    bool AttachToWindow(const std::string& title, int x, int y, std::int64_t timeoutNs);

    // The watched pixel as 0xRRGGBB.
    std::uint32_t Pixel();
    // How long the last pixel read took from request to reply: the probe's own way to the
    // server and back, which its sight of a change lags the change by at most, give or take.
    std::int64_t LastLookNs() const { return lastLookNs_; }

    // Waits until the watched pixel satisfies `wanted`. Returns the time the server's report of
    // the drawing that made it so reached the probe (or the time of the first look, when it
    // already was).
    std::optional<std::int64_t> WaitForPixel(const std::function<bool(std::uint32_t)>& wanted,
                                             std::int64_t timeoutNs);

    // The server's own times of the drawings that may have made it so: the X server time
    // (milliseconds of its monotonic clock, 32 bits) it stamped each report with as it drew,
    // the first and the last of the reports read together. A probe that woke late may read
    // several at once, and the pixel tells only how they all ended. Nothing where the pixel
    // already was as wanted.
    struct Drawings {
        std::uint32_t firstMs = 0;
        std::uint32_t lastMs = 0;
    };
    std::optional<Drawings> LastDrawings() const { return lastDrawings_; }

    void TypeKey(char letter);
    // Returns the reading taken once the press has been written to the server.
    std::int64_t PressButton();
    void ReleaseButton();
    // The same with the key of the X keysym named `keysym` ("space").
    std::int64_t PressKey(const char* keysym);
    void ReleaseKey(const char* keysym);

private:
    Display* display_ = nullptr;
    unsigned long window_ = 0;
    unsigned long damage_ = 0;
    int damageEventBase_ = 0;
    int x_ = 0, y_ = 0;
    std::int64_t lastLookNs_ = 0;
    std::optional<Drawings> lastDrawings_;
};

} // namespace probe
