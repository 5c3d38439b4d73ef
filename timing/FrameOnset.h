#pragma once

#include "FramePresenter.h"

#include <cstdint>
#include <optional>

// When the stimulus frame reached the screen, on the counter the press is read with, and how
// well that is known; and the screen's frame period from the completions seen on the way.
//
// The frame is on the screen no earlier than it was asked for and no later than its completion
// reached the program, which the server sends only once the frame is in the window. Where the
// completion's time is a screen's blank that lies between those two, and the frame made the
// blank it was asked for, the time counts from that blank. Otherwise (the server keeps its
// blanks with a timer of its own, its time lies outside what the program saw, or the frame came
// a blank later than asked) the time counts from the middle of what is known, and half its
// width is the onset's part of the result's uncertainty. On a server that keeps its blanks with
// a timer, its own stamp of the frame's copy into the window narrows what is known to that
// stamp's millisecond.
class FrameOnset {
public:
    // Why the completion's own time was not taken as it stands.
    enum class Doubt {
        None,
        // The server keeps its blanks with its own timer, as a virtual server does.
        SimulatedBlank,
        // The completion's time lies before the frame was asked for or after the completion
        // arrived.
        Disagrees,
        // The frame was shown at a later blank than the one after the request.
        LateFrame,
    };

    // The stimulus frame was asked for under `serial`. The counter and the completions' clock
    // are read together (`counterNow`, `clockNowNs`), which ties one to the other; `frequency`
    // is the counter's, in counts per second.
    void Presented(std::uint32_t serial, std::int64_t counterNow, std::int64_t clockNowNs,
                   std::int64_t frequency);
    // Every completion the presenter reports. Returns true for the one of the stimulus frame.
    bool Completed(const platform::FrameCompletion& completion);
    // The counter reading the time counts from, once the stimulus frame's completion has come.
    std::optional<std::int64_t> OnsetCount() const { return onset_; }
    // The width of the span the frame's arrival is known to lie in, counted from its middle;
    // 0 where the screen's blank is taken as it stands.
    double OnsetSpreadMs() const { return spreadMs_; }
    Doubt OnsetDoubt() const { return doubt_; }
    // The stimulus frame was flipped onto the screen, past any compositor.
    bool OnsetFlipped() const { return onset_.has_value() && flipped_; }
    bool Pending() const { return serial_.has_value() && !onset_; }
    // The trial is over: the next one presents its own frame.
    void Forget();

    // The time between two blanks, from the completions seen so far; nothing before two blanks
    // apart have been seen.
    std::optional<double> FramePeriodMs() const;

private:
    std::int64_t ToCount(std::int64_t clockNs) const;
    // The frame was shown later than at the first blank after it was asked for.
    bool CameLate(std::uint64_t msc) const;

    std::optional<std::uint32_t> serial_;
    std::int64_t counterAt_ = 0;
    std::int64_t clockAtNs_ = 0;
    std::int64_t frequency_ = 1;
    std::optional<std::int64_t> onset_;
    double spreadMs_ = 0;
    Doubt doubt_ = Doubt::None;
    bool flipped_ = false;

    struct Blank {
        std::uint64_t ust = 0;
        std::uint64_t msc = 0;
    };
    std::optional<Blank> firstBlank_;
    std::optional<Blank> lastBlank_;
    // The last blank seen before the stimulus was asked for.
    std::optional<Blank> blankBefore_;
};
