#pragma once

#include "FramePresenter.h"

#include <cstdint>
#include <optional>

// When the stimulus frame reached the screen, as the window system's completion of it says,
// on the counter the press is read with; and the screen's frame period from the completions
// seen on the way.
class FrameOnset {
public:
    // The stimulus frame was asked for under `serial`. The counter and the completions' clock
    // are read together (`counterNow`, `clockNowNs`), which ties one to the other; `frequency`
    // is the counter's, in counts per second.
    void Presented(std::uint32_t serial, std::int64_t counterNow, std::int64_t clockNowNs,
                   std::int64_t frequency);
    // Every completion the presenter reports. Returns true for the one of the stimulus frame.
    bool Completed(const platform::FrameCompletion& completion);
    // The counter reading of the stimulus frame's blank, once its completion has come.
    std::optional<std::int64_t> OnsetCount() const { return onset_; }
    bool Pending() const { return serial_.has_value() && !onset_; }
    // Whether that reading is the blank the display's hardware reported, rather than the time a
    // compositor presenting from a timer of its own estimated.
    bool OnsetAtBlank() const { return onsetAtBlank_; }
    // The trial is over: the next one presents its own frame.
    void Forget();

    // The time between two blanks, from the completions seen so far, or as the window system
    // last stated it; nothing before either is known.
    std::optional<double> FramePeriodMs() const;

private:
    std::optional<std::uint32_t> serial_;
    std::int64_t counterAt_ = 0;
    std::int64_t clockAtNs_ = 0;
    std::int64_t frequency_ = 1;
    std::optional<std::int64_t> onset_;
    bool onsetAtBlank_ = false;
    std::uint32_t statedPeriodNs_ = 0;

    struct Blank {
        std::uint64_t ust = 0;
        std::uint64_t msc = 0;
    };
    std::optional<Blank> firstBlank_;
    std::optional<Blank> lastBlank_;
};
