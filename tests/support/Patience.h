#pragma once

#include <chrono>

// How long a test waits for an event that must come: an outside process starting, a thread's
// answer, a window shown. A test asserts that the event comes, never how soon, so the bound is
// only there to turn a hang into a failure, and is long enough for a machine busy with other work.
namespace Patience {

inline constexpr std::chrono::milliseconds Generous{120'000};
inline constexpr int GenerousMs = int(Generous.count());

} // namespace Patience
