/*
 * Wraps a non-blocking timerfd on CLOCK_MONOTONIC: Start and StartAt arm it, Stop disarms it, and
 * TakeExpiries reads the kernel's count of expiries since the last read.
 */
#include "PeriodicTimer.h"

#include <cerrno>
#include <sys/timerfd.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

timespec ToTimespec(std::chrono::nanoseconds ns) {
    // Splits a count into whole seconds and the remainder, so 16'666'667 ns gives {0, 16666667}.
    return {time_t(ns.count() / 1'000'000'000), long(ns.count() % 1'000'000'000)};
}

} // namespace

PeriodicTimer::PeriodicTimer() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (fd_ < 0)
        throw std::system_error(errno, std::system_category(), "timerfd_create");
}

PeriodicTimer::~PeriodicTimer() {
    close(fd_);
}

void PeriodicTimer::Start(std::chrono::nanoseconds interval) {
    const itimerspec period{ToTimespec(interval), ToTimespec(interval)};
    timerfd_settime(fd_, 0, &period, nullptr);
}

void PeriodicTimer::StartAt(std::chrono::steady_clock::time_point first,
                            std::chrono::nanoseconds interval) {
    const itimerspec period{ToTimespec(interval), ToTimespec(first.time_since_epoch())};
    // TFD_TIMER_ABSTIME makes the first expiry an absolute time on the timer's clock.
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &period, nullptr);
}

void PeriodicTimer::Stop() {
    // An all-zero itimerspec disarms the timer.
    const itimerspec off{};
    timerfd_settime(fd_, 0, &off, nullptr);
}

std::uint64_t PeriodicTimer::TakeExpiries() {
    std::uint64_t count = 0;
    // With nothing due, the non-blocking read fails, and any failed or short read counts as 0.
    if (read(fd_, &count, sizeof count) != sizeof count)
        return 0;
    return count;
}

} // namespace platform
