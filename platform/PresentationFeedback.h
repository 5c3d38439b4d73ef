#pragma once

#include "FramePresenter.h"

#include <cstdint>
#include <ctime>

namespace platform {

// What a Wayland compositor said of one commit it was asked about.
struct PresentationFeedback {
    // The commit was never shown: a later one replaced it, or the surface went away.
    bool discarded = false;
    // When it was presented, on the clock the compositor named.
    std::int64_t stampNs = 0;
    // The output's frame period; 0 where it has none.
    std::uint32_t refreshNs = 0;
    std::uint64_t sequence = 0;
    // The compositor's kind bits: whether the stamp was taken at a vertical blank, from the
    // hardware's clock, and so on.
    std::uint32_t flags = 0;
};

// The compositor's clock and CLOCK_MONOTONIC as they stood at one moment, in nanoseconds.
struct ClockReading {
    std::int64_t compositorNs = 0;
    std::int64_t monotonicNs = 0;
    // How far the pair may be off: half the time between the two reads of CLOCK_MONOTONIC.
    std::int64_t errorNs = 0;
};

// Reads `compositorClock` between two reads of CLOCK_MONOTONIC and pairs it with their middle;
// the pair is off by at most half the time between the two.
ClockReading ReadClocks(clockid_t compositorClock);

// The completion of the frame asked for under `serial`, its stamp moved onto CLOCK_MONOTONIC by
// the clocks' difference in `now`, read when the feedback came: the two clocks drift apart, so
// an offset found once would not hold for a whole session.
FrameCompletion CompletionOf(std::uint32_t serial, const PresentationFeedback& feedback,
                             const ClockReading& now);

} // namespace platform
