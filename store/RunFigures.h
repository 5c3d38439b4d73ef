#pragma once

#include "Session.h"

#include <span>

namespace store {

// The psychomotor vigilance test's figures of a run's session (Basner & Dinges, Sleep 34:581,
// 2011). Valid responses are the measured rows that are neither practice, anticipations,
// timeouts nor false starts; lapses are among them. Times in milliseconds, speeds in responses
// per second (1000 / RT). With no valid response every figure of them is 0.
struct RunFigures {
    int valid = 0;
    double meanMs = 0;
    double medianMs = 0;
    // The sample standard deviation (n - 1); 0 under two responses.
    double deviationMs = 0;
    // The mean of 1000 / RT: the test's primary outcome.
    double meanSpeed = 0;
    // The mean RT of the ceil(n / 10) fastest valid responses.
    double fastestTenthMs = 0;
    // The mean 1000 / RT of the ceil(n / 10) slowest valid responses.
    double slowestTenthSpeed = 0;
    // Valid responses at or over the run's lapse threshold, and every timeout.
    int lapses = 0;
    // False starts, anticipations among them.
    int falseStarts = 0;
    int lapsesAndFalseStarts = 0;

    bool operator==(const RunFigures&) const = default;
};

RunFigures ComputeRunFigures(std::span<const SessionRow> rows, double lapseMs);

} // namespace store
