#pragma once

#include "FramePresenter.h"

#include <ctime>

struct wl_display;
struct wp_presentation;

namespace platform {

// Frames the toolkit draws into its Wayland windows, with the compositor's word of when each
// reached the screen (its presentation feedback). The compositor is reached on the toolkit's
// own connection, so this is available only on the toolkit's Wayland platform, with a
// compositor that gives feedback; the feedback arrives as the toolkit dispatches that
// connection's events on the GUI thread. Made after the application object, gone before it.
class WaylandFramePresenters final : public FramePresenters {
public:
    WaylandFramePresenters();
    ~WaylandFramePresenters() override;
    WaylandFramePresenters(const WaylandFramePresenters&) = delete;
    WaylandFramePresenters& operator=(const WaylandFramePresenters&) = delete;

    bool Available() const override { return presentation_ != nullptr; }
    // `window` is a window's id as the toolkit gives it.
    std::unique_ptr<FramePresenter> ForWindow(std::uintptr_t window) override;

    // The clock the compositor stamps presentations with.
    clockid_t Clock() const { return clock_; }

private:
    wl_display* display_ = nullptr;
    wp_presentation* presentation_ = nullptr;
    clockid_t clock_ = CLOCK_MONOTONIC;
};

} // namespace platform
