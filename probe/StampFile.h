#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace probe {

// One response as the program stamped it (see the program's LatencyStamps), in nanoseconds of
// the shared clock.
struct ResponseStamps {
    std::int64_t armed = 0, tickEntered = 0, frameHanded = 0, pressEntered = 0, stopped = 0;
    // What the time counts from where the screen reported the green frame, and when that
    // report reached the program; nothing where the program drew it without one.
    std::optional<std::int64_t> onset;
    std::optional<std::int64_t> frameReported;
    double reportedMs = 0;    // the measured time, before the display rounds it
    double uncertaintyMs = 0; // as the program states it with the result
};

// The file the program appends a line to for every response.
class StampFile {
public:
    explicit StampFile(std::string path);
    // The next line not read yet, waiting for it up to `timeoutNs`.
    std::optional<ResponseStamps> Next(std::int64_t timeoutNs);

private:
    std::string path_;
    std::size_t linesRead_ = 0;
};

} // namespace probe
