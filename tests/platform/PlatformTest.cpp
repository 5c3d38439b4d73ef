/*
 * Tests the platform layer against the real Linux system. It checks how the nominal processor
 * clock is parsed from cpuinfo and kHz text, a registry view that serves only the processor clock
 * value, a nanosecond counter and a sleeper, raising a thread to time-critical and restoring it, a
 * periodic timer read by polling its descriptor, and the thread's timer slack.
 */
#include "Patience.h"
#include "PerformanceCounter.h"
#include "PeriodicTimer.h"
#include "Registry.h"
#include "Sleeper.h"
#include "ThreadPriority.h"
#include "TimerResolution.h"

#include <chrono>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

using namespace platform;

TEST(Registry, ReadsTheNominalClockFromTheTextsLinuxGives) {
    // The clock is taken from the "@" part of the model name: 3.20GHz gives 3200, and "@ 800 MHz"
    // gives 800 even though 2394.454 comes earlier.
    EXPECT_EQ(MhzFromModelName("model name\t: Intel(R) Core(TM) i5-3470 CPU @ 3.20GHz\n"), 3200u);
    EXPECT_EQ(MhzFromModelName("model name\t: Pentium(R) 4 CPU 2394.454 @ 800 MHz\n"), 800u);
    // With no "@" clock the result is empty, even though a "cpu MHz" line follows.
    EXPECT_EQ(MhzFromModelName("model name\t: AMD EPYC\ncpu MHz\t\t: 2096.024\n"), std::nullopt);
    // The file holds kHz: 2394454 divided by 1000 gives 2394.
    EXPECT_EQ(MhzFromTscKhzFile("2394454\n"), 2394u);
    EXPECT_EQ(MhzFromTscKhzFile(""), std::nullopt);
}

TEST(Registry, ServesOnlyTheProcessorKeyAndItsMhzValue) {
    SystemRegistry registry;
    // A different processor index is not served.
    EXPECT_EQ(registry.OpenKey("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\1"), nullptr);
    auto key = registry.OpenKey(CentralProcessorKey);
    ASSERT_NE(key, nullptr);
    std::uint32_t value = 0, size = 4;
    // Any value other than ProcessorMhzValue is refused.
    EXPECT_FALSE(key->QueryValue("Identifier", reinterpret_cast<std::uint8_t*>(&value), size));
    // size is set back to 4 before the second query.
    size = 4;
    const bool found =
        key->QueryValue(ProcessorMhzValue, reinterpret_cast<std::uint8_t*>(&value), size);
    // The value is found exactly when a nominal clock can be read, so the test holds on machines
    // without one.
    EXPECT_EQ(found, NominalProcessorMhz().has_value());
    if (found) {
        EXPECT_GT(value, 0u);
    }
}

TEST(SystemServices, CounterRunsInNanosecondsAndSleepWaitsAtLeastItsLength) {
    SystemPerformanceCounter counter;
    SystemSleeper sleeper;
    // 1e9 counts per second means one count per nanosecond, so a 2 ms sleep must span at least
    // 2,000,000 counts.
    EXPECT_EQ(counter.Frequency(), 1'000'000'000);
    const std::int64_t start = counter.Counter();
    sleeper.Sleep(2);
    EXPECT_GE(counter.Counter() - start, 2'000'000);
}

// What the system would grant this thread, asked directly and put back at once.
static bool SystemGrantsHighestRealTime() {
    sched_param param{};
    int policy = 0;
    pthread_getschedparam(pthread_self(), &policy, &param);
    const sched_param before = param;
    // Tries the top SCHED_FIFO priority, then puts back the saved policy and parameters.
    param.sched_priority = sched_get_priority_max(SCHED_FIFO);
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) != 0)
        return false;
    pthread_setschedparam(pthread_self(), policy, &before);
    return true;
}

TEST(SystemServices, TimeCriticalTakesTheHighestPriorityTheSystemGrants) {
    SystemThreadPriority priority;
    const SchedulingState before = priority.Current();
    const bool realTime = SystemGrantsHighestRealTime();
    priority.SetTimeCritical();
    const SchedulingState raised = priority.Current();
    priority.Restore(before);
    // The expected result depends on whether real time is allowed, for example without the needed
    // privilege.
    if (realTime) {
        EXPECT_EQ(raised.policy, SCHED_FIFO);
        EXPECT_EQ(raised.realtimePriority, sched_get_priority_max(SCHED_FIFO));
    } else {
        // Refused real time: a nice value no worse than before.
        EXPECT_LE(raised.nice, before.nice);
    }
    // Restore must return every field to what it was before.
    EXPECT_EQ(priority.Current(), before);
}

// Whether the timer's descriptor becomes readable within `wait`: a generous bound for an
// expiry that is certain, zero for one that must not have come.
static bool Due(const PeriodicTimer& timer, std::chrono::milliseconds wait) {
    pollfd p{timer.Descriptor(), POLLIN, 0};
    // poll returns 1 when the single descriptor is readable, and 0 when the wait runs out.
    return poll(&p, 1, int(wait.count())) == 1;
}

// Every count below is certain whatever the machine's load: the expiries lie in the past, an
// hour away, or between two readings of the clock that bracket the read.
TEST(SystemServices, PeriodicTimerCountsMissedExpiriesAndForgetsThemOnRestartOrStop) {
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    PeriodicTimer timer;
    // A timer that was never started is not readable.
    EXPECT_FALSE(Due(timer, 0ms));
    EXPECT_EQ(timer.TakeExpiries(), 0u) << "nothing due, and the read does not block";

    timer.Start(1h);
    EXPECT_FALSE(Due(timer, 0ms)) << "the first expiry comes one interval after starting";
    EXPECT_EQ(timer.TakeExpiries(), 0u);

    // The first expiry is at the current time, so it is due at once.
    timer.StartAt(Clock::now(), 1h);
    ASSERT_TRUE(Due(timer, Patience::Generous));
    EXPECT_EQ(timer.TakeExpiries(), 1u);
    EXPECT_EQ(timer.TakeExpiries(), 0u) << "taken once";
    EXPECT_FALSE(Due(timer, 0ms)) << "readable again only at the next expiry";

    // Started 10 ms ago with a 1 ms interval: every expiry up to the read is counted.
    const Clock::time_point first = Clock::now() - 10ms;
    timer.StartAt(first, 1ms);
    ASSERT_TRUE(Due(timer, Patience::Generous));
    const Clock::time_point before = Clock::now();
    const std::uint64_t missed = timer.TakeExpiries();
    const Clock::time_point after = Clock::now();
    // Expiries fall at first, first + 1 ms, and so on, so by time t there are floor((t − first) /
    // 1 ms) + 1. For example, 10.4 ms elapsed gives at least 11.
    EXPECT_GE(missed, std::uint64_t((before - first) / 1ms) + 1);
    EXPECT_LE(missed, std::uint64_t((after - first) / 1ms) + 1);

    timer.StartAt(first, 1ms);
    ASSERT_TRUE(Due(timer, Patience::Generous));
    // The restart drops the expiries already due.
    timer.Start(1h);
    EXPECT_EQ(timer.TakeExpiries(), 0u) << "a restart starts the interval anew";
    EXPECT_FALSE(Due(timer, 0ms));

    timer.StartAt(first, 1ms);
    ASSERT_TRUE(Due(timer, Patience::Generous));
    timer.Stop();
    EXPECT_EQ(timer.TakeExpiries(), 0u) << "a stop forgets what was due";
    EXPECT_FALSE(Due(timer, 0ms));

    timer.Start(1ms);
    ASSERT_TRUE(Due(timer, Patience::Generous));
    // At least one expiry, since more may pass before the read.
    EXPECT_GE(timer.TakeExpiries(), 1u);
    timer.Stop();
}

TEST(SystemServices, PriorityAndTimerSlackAreRestoredExactly) {
    SystemThreadPriority priority;
    const SchedulingState before = priority.Current();
    priority.SetTimeCritical();
    priority.Restore(before);
    EXPECT_EQ(priority.Current(), before);

    // Timer slack is in nanoseconds. Begin(1) must set it to 1 and End(1) must put back the exact
    // earlier value.
    const long slack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    SystemTimerResolution resolution;
    resolution.Begin(1);
    EXPECT_EQ(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), 1);
    resolution.End(1);
    EXPECT_EQ(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), slack);
}
