/*
 * Reads the stamp lines the program appends to a file, one line per Next call, and converts its
 * counter readings into nanoseconds. Each call rereads the whole file and takes the first line
 * past linesRead_, polling every 10 ms until the timeout.
 */
#include "StampFile.h"

#include "Clock.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace probe {

StampFile::StampFile(std::string path) : path_(std::move(path)) {}

std::optional<ResponseStamps> StampFile::Next(std::int64_t timeoutNs) {
    const std::int64_t deadline = NowNs() + timeoutNs;
    for (;;) {
        std::ifstream in(path_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // linesRead_ advances before parsing, so a malformed line is not read again.
        if (lines.size() > linesRead_) {
            std::istringstream fields(lines[linesRead_++]);
            std::array<std::int64_t, 7> at{};
            std::int64_t frequency = 0;
            ResponseStamps r;
            // A line holds seven counts, then the counter frequency, the reported time and its
            // uncertainty.
            for (std::int64_t& a : at)
                fields >> a;
            fields >> frequency >> r.reportedMs >> r.uncertaintyMs;
            // Any unreadable field or a frequency of zero or less ends this call with nothing.
            if (!fields || frequency <= 0)
                return std::nullopt;
            const auto ns = [frequency](std::int64_t count) {
                // Computed in long double: count 3,000,000 at frequency 10,000,000 gives
                // 300,000,000 ns.
                return std::int64_t((long double)count * 1e9L / (long double)frequency);
            };
            r.armed = ns(at[0]);
            r.tickEntered = ns(at[1]);
            r.frameHanded = ns(at[2]);
            r.pressEntered = ns(at[3]);
            r.stopped = ns(at[4]);
            // A zero count marks an absent stamp.
            if (at[5] != 0)
                r.onset = ns(at[5]);
            if (at[6] != 0)
                r.frameReported = ns(at[6]);
            return r;
        }
        if (NowNs() > deadline)
            return std::nullopt;
        SleepUntil(NowNs() + 10'000'000);
    }
}

} // namespace probe
