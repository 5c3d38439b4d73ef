#pragma once

#include "FrameOnset.h"
#include "Session.h"

#include <QString>
#include <optional>

// What is known of how exactly one reaction time was measured.
struct AccuracyFacts {
    // Counted from the completion of the frame that showed the green, not from its drawing.
    bool synchronized = false;
    std::optional<double> refreshHz;
    std::optional<bool> composited;
    // How often the system asks the device that answered for its state.
    std::optional<double> pollingHz;
    // What the program itself added, as it measured it in this trial.
    double programLagMs = 0;
    // Where the frame's own time was not taken as it stands: the width of the span the frame's
    // arrival is known to lie in (the time counts from its middle), and why.
    double onsetSpreadMs = 0;
    FrameOnset::Doubt onsetDoubt = FrameOnset::Doubt::None;
    store::Device device = store::Device::Mouse;
};

// A device whose polling rate could not be read is taken for the slowest common one: an
// ordinary USB mouse or keyboard is asked every 8 ms.
inline constexpr double AssumedPollingHz = 125;

// How far the result may lie from the true time from the green on the screen to the press, in
// milliseconds: half of everything that can only lengthen it. That is the wait for the frame
// when the green was not synchronised with it (a whole period; a compositor adds one more, also
// after a synchronised frame), the span the frame's arrival is only known to lie in, the wait
// for the device's next poll (AssumedPollingHz where its rate is unknown), and the program's lag.
// The display's own lag after the frame is not known and not counted.
double UncertaintyMs(const AccuracyFacts& facts);

// The line on page 1, one sentence: "Tačnost: ±0,5 ms (ekran 60 Hz, sinhronizovano, miš
// 1000 Hz)"; a rate assumed says so: "tastatura pretpostavljeno 125 Hz".
QString AccuracyText(const AccuracyFacts& facts);
