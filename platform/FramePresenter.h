#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// The window system's word that a frame asked for reached the screen, or that a vertical blank
// asked to be told of has passed.
struct FrameCompletion {
    enum class Kind { Frame, Blank };
    Kind kind = Kind::Frame;
    // The number the request was given, so that a completion is matched to its request.
    std::uint32_t serial = 0;
    // The vertical blank it happened at: its time in microseconds of CLOCK_MONOTONIC and the
    // screen's count of blanks.
    std::uint64_t ustMicros = 0;
    std::uint64_t msc = 0;
    // The frame was replaced before it was ever shown.
    bool skipped = false;
    // When the completion reached the program, on the same clock as ustMicros (0: not known).
    // The server sends it only after the frame is in the window, so this bounds the frame's
    // arrival from above whatever the server's own time says.
    std::int64_t arrivedNs = 0;
    // The server keeps its blanks with a timer of its own instead of a screen's (a virtual
    // server, or a driver that gives Present nothing): its times are not a screen's.
    bool blankSimulated = false;
    // The screen's frame period as the window system states it, in nanoseconds; 0 where it
    // does not.
    std::uint32_t refreshNs = 0;
    // Where blanks are simulated the window's pixels are the screen: the server's own stamp of
    // the last drawing in the window before this completion (the frame's copy), as the span on
    // the completions' clock it lies in: the server stamps in whole milliseconds. Both 0 where
    // not known.
    std::int64_t drawnFromNs = 0;
    std::int64_t drawnUntilNs = 0;
    // The frame went to the screen by a flip of the window's own buffer: no compositor copied it
    // into a frame of its own.
    bool flipped = false;
};

// Puts ready-made frames into one window at a vertical blank of the screen, and reports when
// each has. Completions arrive on the GUI thread through OnComplete, in the order they happen.
class FramePresenter {
public:
    virtual ~FramePresenter() = default;

    // Uploads the next frame ahead of time, so that presenting it later sends no pixels.
    virtual void Prepare(const QImage& frame) = 0;
    // The prepared frame goes to the window at the next vertical blank; returns the serial its
    // completion carries.
    virtual std::uint32_t Present() = 0;
    // Asks to be told of the next vertical blank, with no frame.
    virtual std::uint32_t NotifyNextBlank() = 0;
    // Now, in nanoseconds of the clock the completions' times are on.
    virtual std::int64_t ClockNowNs() = 0;
    // Whether Present itself puts the prepared frame on the screen. One that only watches the
    // window leaves the drawing to the caller, right after Present: its completion is then that
    // of the first frame the window shows after the call.
    virtual bool ShowsFrames() const { return true; }

    std::function<void(const FrameCompletion&)> OnComplete;
};

// Makes presenters for the program's windows where the window system can present frames.
class FramePresenters {
public:
    virtual ~FramePresenters() = default;
    // Whether frames can be presented at all; when not, ForWindow gives nothing.
    virtual bool Available() const = 0;
    // A presenter for the native window `window` (its id in the window system).
    virtual std::unique_ptr<FramePresenter> ForWindow(std::uintptr_t window) = 0;
};

// A window system without vertical-blank presentation.
class NoFramePresenters final : public FramePresenters {
public:
    bool Available() const override { return false; }
    std::unique_ptr<FramePresenter> ForWindow(std::uintptr_t) override { return nullptr; }
};

} // namespace platform
