#include "FrameOnset.h"

#include <algorithm>
#include <cmath>

void FrameOnset::Presented(std::uint32_t serial, std::int64_t counterNow, std::int64_t clockNowNs,
                           std::int64_t frequency) {
    serial_ = serial;
    counterAt_ = counterNow;
    clockAtNs_ = clockNowNs;
    frequency_ = frequency;
    onset_.reset();
    spreadMs_ = 0;
    doubt_ = Doubt::None;
    blankBefore_ = lastBlank_;
}

bool FrameOnset::Completed(const platform::FrameCompletion& c) {
    if (!c.skipped) {
        const Blank blank{c.ustMicros, c.msc};
        // A count that goes back means another screen or a restarted server: start over.
        if (!firstBlank_ || blank.msc < lastBlank_->msc)
            firstBlank_ = blank;
        lastBlank_ = blank;
    }
    // Only the stimulus frame's own completion counts: a blank reported for an earlier request
    // came before the green was on the screen, and a frame that missed its blank is reported at
    // the one it made.
    if (!serial_ || onset_ || c.kind != platform::FrameCompletion::Kind::Frame ||
        c.serial != *serial_ || c.skipped)
        return false;

    flipped_ = c.flipped;
    const std::int64_t ustNs = std::int64_t(c.ustMicros) * 1000;
    const std::int64_t latestNs = c.arrivedNs != 0 ? c.arrivedNs : ustNs;
    const bool within = ustNs >= clockAtNs_ && ustNs <= latestNs;
    if (!within)
        doubt_ = Doubt::Disagrees;
    else if (c.blankSimulated)
        doubt_ = Doubt::SimulatedBlank;
    else if (CameLate(c.msc))
        doubt_ = Doubt::LateFrame;

    if (doubt_ == Doubt::None) {
        onset_ = ToCount(ustNs);
        return true;
    }
    std::int64_t earliestNs = within ? ustNs : std::min(clockAtNs_, latestNs);
    std::int64_t untilNs = latestNs;
    // On a virtual screen the window's pixels are what is seen, and the server stamped the copy
    // into them with its own time, in whole milliseconds. Where that millisecond meets what is
    // known, the copy lies in both. One that misses it says nothing: the server's clock is
    // another, or its stamp is older than the blank.
    if (doubt_ == Doubt::SimulatedBlank && c.drawnUntilNs != 0) {
        const std::int64_t from = std::max(c.drawnFromNs, earliestNs);
        const std::int64_t until = std::min(c.drawnUntilNs, latestNs);
        if (from <= until) {
            earliestNs = from;
            untilNs = until;
        }
    }
    onset_ = ToCount(earliestNs + (untilNs - earliestNs) / 2);
    spreadMs_ = double(untilNs - earliestNs) / 1e6;
    return true;
}

void FrameOnset::Forget() {
    serial_.reset();
    onset_.reset();
    spreadMs_ = 0;
    doubt_ = Doubt::None;
}

std::optional<double> FrameOnset::FramePeriodMs() const {
    if (!firstBlank_ || lastBlank_->msc <= firstBlank_->msc)
        return std::nullopt;
    return double(lastBlank_->ust - firstBlank_->ust) / 1e3 /
           double(lastBlank_->msc - firstBlank_->msc);
}

std::int64_t FrameOnset::ToCount(std::int64_t clockNs) const {
    const double sinceTieNs = double(clockNs - clockAtNs_);
    return counterAt_ + std::llround(sinceTieNs * double(frequency_) / 1e9);
}

bool FrameOnset::CameLate(std::uint64_t msc) const {
    const std::optional<double> period = FramePeriodMs();
    if (!blankBefore_ || !period || msc <= blankBefore_->msc)
        return false;
    // The blanks between the last one seen and the request; the frame belongs to the next, or
    // to the one after where the request came in the last quarter of a frame, too close to a
    // blank for any server to make it.
    const double sinceBlankMs = double(clockAtNs_ / 1000 - std::int64_t(blankBefore_->ust)) / 1e3;
    const auto passed = std::uint64_t(std::max(0.0, std::floor(sinceBlankMs / *period + 0.25)));
    return msc > blankBefore_->msc + passed + 1;
}
