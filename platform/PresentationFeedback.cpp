/*
 * Turns a Wayland presentation-time feedback into a FrameCompletion, moving its stamp from the
 * compositor's clock to CLOCK_MONOTONIC by a clock pair read when the feedback arrived.
 */
#include "PresentationFeedback.h"

#include "presentation-time-client.h"

#include <algorithm>

namespace platform {

namespace {

std::int64_t Nanoseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

ClockReading ReadClocks(clockid_t compositorClock) {
    const std::int64_t before = Nanoseconds(CLOCK_MONOTONIC);
    const std::int64_t compositor = Nanoseconds(compositorClock);
    const std::int64_t after = Nanoseconds(CLOCK_MONOTONIC);
    // With reads at 1000 and 1010 the midpoint is 1005 and the error is 5; the +1 rounds an odd
    // gap up.
    return {compositor, before + (after - before) / 2, (after - before + 1) / 2};
}

FrameCompletion CompletionOf(std::uint32_t serial, const PresentationFeedback& feedback,
                             const ClockReading& now) {
    FrameCompletion c;
    c.kind = FrameCompletion::Kind::Frame;
    c.serial = serial;
    if (feedback.discarded) {
        c.skipped = true;
        // Only the serial and skipped are set; every time stays 0.
        return c;
    }
    // A stamp 2'000 ns before compositorNs lands 2'000 ns before monotonicNs.
    const std::int64_t monotonicNs = feedback.stampNs + (now.monotonicNs - now.compositorNs);
    // Clamped at 0 so that a negative result cannot wrap the unsigned value.
    c.ustMicros = std::uint64_t(std::max<std::int64_t>(0, monotonicNs / 1000));
    c.msc = feedback.sequence;
    // Without the vsync flag the compositor presented from a timer and the stamp is its guess.
    c.blankSimulated = (feedback.flags & WP_PRESENTATION_FEEDBACK_KIND_VSYNC) == 0;
    c.arrivedNs = now.monotonicNs;
    c.refreshNs = feedback.refreshNs;
    return c;
}

} // namespace platform
