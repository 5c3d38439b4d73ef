#pragma once

#include <cstdint>
#include <stop_token>

namespace platform {

class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    // Sleeps as Sleep does, but ends as soon as `stop` is requested, before or during the
    // sleep; false when it ended so.
    virtual bool SleepUnlessStopped(std::uint32_t milliseconds, std::stop_token stop) = 0;
};

// Sleeps the whole time even when signals interrupt it.
class SystemSleeper final : public Sleeper {
public:
    void Sleep(std::uint32_t milliseconds) override;
    bool SleepUnlessStopped(std::uint32_t milliseconds, std::stop_token stop) override;
};

} // namespace platform
