// Measures from outside how much lag the program adds to a reaction time. It starts an X server
// (Xvfb) and the program, then runs trials as a subject would: E, wait for the green panel as
// the X server shows it, press a known time later (the mouse button, or Space where asked), read
// the reported time. The added lag is the reported time minus the interval the probe itself kept
// between the green and the press.
#include "ChildProcess.h"
#include "Clock.h"
#include "ScreenWatch.h"
#include "StampFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace probe;

namespace {

constexpr std::uint32_t Red = 0xFF0000, Yellow = 0xFFFF00, Green = 0x00FF00;
// A point of the panel far from its caption, in window coordinates.
constexpr int PanelX = 60, PanelY = 80;
constexpr std::int64_t Second = 1'000'000'000;

struct Options {
    std::string program;
    std::string display; // empty: let the X server pick a free one
    int trials = 20;
    // The response: a mouse button or the response key (Space).
    bool key = false;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--program")
            o.program = argv[i + 1];
        else if (name == "--display")
            o.display = argv[i + 1];
        else if (name == "--trials")
            o.trials = std::max(1, std::atoi(argv[i + 1]));
        else if (name == "--response" &&
                 (argv[i + 1] == std::string("mouse") || argv[i + 1] == std::string("key")))
            o.key = argv[i + 1] == std::string("key");
        else
            throw std::runtime_error("unknown option " + name);
    }
    if (o.program.empty())
        throw std::runtime_error("usage: latency_probe --program PATH [--display N] [--trials N] "
                                 "[--response mouse|key]");
    return o;
}

// One trial's figures, in milliseconds.
struct Trial {
    double delay = 0;    // the probe's own interval from the green on the screen to the press sent
    double reported = 0; // as the program shows it, in whole milliseconds
    double exact = 0;    // the program's time before rounding
    double armToTick = 0, tickToFrame = 0, frameToSeen = 0, sentToPress = 0, pressToStop = 0;
    // The green on the screen, as the probe knows it, minus what the program counted from: the
    // frame's onset stamp, or the arming where it had none.
    double onsetToSeen = NAN;
    // Half the span the probe knows the green's drawing to lie in (the server's millisecond);
    // NaN where the server's stamp could not be used and the probe's own sight stands for it.
    double sight = NAN;
    // How long after the drawing the probe had the server's report of it: its own wake-up.
    double late = NAN;
    bool fromArming = false;
    // The uncertainty the program stated with the result.
    double stated = 0;
    // The probe's sight of the green minus the frame's report reaching the program (NaN
    // without one): the program's own sight of the frame against the probe's.
    double reportToSeen = NAN;
    // The probe's pixel read that found the green, request to reply: its own sight of a change
    // on the server lags the change by up to about this much.
    double look = 0;
    // The program's scheduling while it waited for the press, as the system reports it.
    std::string priority;
    double Added() const { return reported - delay; }
    double AddedExact() const { return exact - delay; }
    // The screen contradicts the stated accuracy: the green came earlier or later than the
    // stated uncertainty allows, beyond what the probe itself cannot tell apart. Without the
    // server's stamp, the probe's own lag in seeing is allowed on the late side.
    bool Contradicted() const {
        if (std::isnan(sight))
            return !(onsetToSeen >= -stated && onsetToSeen <= stated + look);
        return std::fabs(onsetToSeen) > stated + sight;
    }
};

struct Column {
    const char* name;
    double (*get)(const Trial&);
};

const Column Columns[] = {
    {"added", [](const Trial& t) { return t.Added(); }},
    {"exact", [](const Trial& t) { return t.AddedExact(); }},
    {"arm>tick", [](const Trial& t) { return t.armToTick; }},
    {"tick>frame", [](const Trial& t) { return t.tickToFrame; }},
    {"frame>seen", [](const Trial& t) { return t.frameToSeen; }},
    {"sent>press", [](const Trial& t) { return t.sentToPress; }},
    {"press>stop", [](const Trial& t) { return t.pressToStop; }},
    {"onset>seen", [](const Trial& t) { return t.onsetToSeen; }},
    {"stated", [](const Trial& t) { return t.stated; }},
    {"report>seen", [](const Trial& t) { return t.reportToSeen; }},
    {"look", [](const Trial& t) { return t.look; }},
    {"late", [](const Trial& t) { return t.late; }},
};

// The scheduling of the process `pid` (its main thread, the program's GUI thread) right now.
std::string SchedulingOf(pid_t pid) {
    const int policy = sched_getscheduler(pid);
    sched_param param{};
    sched_getparam(pid, &param);
    if (policy == SCHED_FIFO || policy == SCHED_RR)
        return std::string(policy == SCHED_FIFO ? "SCHED_FIFO " : "SCHED_RR ") +
               std::to_string(param.sched_priority);
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, id_t(pid));
    return "normal, nice " + std::to_string(errno == 0 ? nice : 0);
}

// Whether the process `pid` holds the kernel's request that keeps idle processors awake: the
// request lasts as long as its descriptor of /dev/cpu_dma_latency is open.
bool HoldsProcessorsAwake(pid_t pid) {
    const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(entry.path(), ignored) == "/dev/cpu_dma_latency")
            return true;
    }
    return false;
}

std::string LoadAverage() {
    char text[128] = {};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (!std::fgets(text, sizeof text, f))
            text[0] = 0;
        std::fclose(f);
    }
    std::string load = text;
    while (!load.empty() && load.back() == '\n')
        load.pop_back();
    return load;
}

// The probe's own timing should not suffer from the machine's other work; it mostly sleeps.
// The X server and the program it starts keep the normal policy, as they would run anyway.
void RaiseOwnPriority() {
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO) + 10;
    if (sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &param) != 0)
        std::printf("(the probe runs at normal priority: real-time refused)\n");
}

// Starts Xvfb; with no display named it picks a free one and reports it.
std::unique_ptr<ChildProcess> StartXServer(std::string& display, const std::string& log) {
    std::vector<std::string> args{"Xvfb"};
    int fds[2] = {-1, -1};
    if (display.empty()) {
        if (pipe(fds) != 0)
            throw std::runtime_error("cannot make a pipe");
        args.insert(args.end(), {"-displayfd", std::to_string(fds[1])});
    } else {
        args.push_back(":" + display);
    }
    args.insert(args.end(), {"-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    auto server = std::make_unique<ChildProcess>(args, std::vector<std::string>{}, log);
    if (fds[0] >= 0) {
        close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        char number[16] = {};
        if (poll(&p, 1, 10'000) <= 0 || read(fds[0], number, sizeof number - 1) <= 0)
            throw std::runtime_error("the X server did not start, see " + log);
        close(fds[0]);
        display = std::to_string(std::atoi(number));
    }
    return server;
}

// When the green went on, as far as the probe can know. The X server stamps its report of a
// drawing with its own time as it draws: whole milliseconds of the monotonic clock the probe
// reads too. So the drawing lies within that millisecond and not after the report reached the
// probe, however late the probe woke for it; where it read several reports at once, the green
// came with one of them: from the first one's millisecond to the end of the last one's. A stamp
// that cannot be placed on the probe's clock (over a second before the report's arrival, or
// after it) is not used: the arrival stands.
struct Sight {
    std::int64_t at = 0;
    std::int64_t halfWidth = 0;
    bool stamped = false;
};

Sight GreenSight(std::int64_t arrived, std::optional<ScreenWatch::Drawings> drawings) {
    if (!drawings)
        return {arrived, 0, false};
    const std::int64_t arrivedMs = arrived / 1'000'000;
    // Server time is 32 bits of milliseconds: the difference, taken in 32 bits, survives a wrap.
    const std::uint32_t firstBefore = std::uint32_t(arrivedMs) - drawings->firstMs;
    const std::uint32_t lastBefore = std::uint32_t(arrivedMs) - drawings->lastMs;
    if (firstBefore > 1000 || lastBefore > firstBefore)
        return {arrived, 0, false};
    const std::int64_t from = (arrivedMs - std::int64_t(firstBefore)) * 1'000'000;
    const std::int64_t to =
        std::min((arrivedMs - std::int64_t(lastBefore)) * 1'000'000 + 1'000'000, arrived);
    return {from + (to - from) / 2, (to - from) / 2, true};
}

std::optional<Trial> RunTrial(ScreenWatch& screen, StampFile& stamps, pid_t program, double delayMs,
                              bool key) {
    if (!screen.WaitForPixel([](std::uint32_t c) { return c == Red; }, 10 * Second))
        return std::nullopt;
    screen.TypeKey('e');
    if (!screen.WaitForPixel([](std::uint32_t c) { return c == Yellow; }, 5 * Second))
        return std::nullopt;
    const auto seen = screen.WaitForPixel([](std::uint32_t c) { return c == Green; }, 10 * Second);
    if (!seen)
        return std::nullopt;
    const std::int64_t look = screen.LastLookNs();
    const Sight green = GreenSight(*seen, screen.LastDrawings());
    // The priority the program waits for the press at, well after the green came.
    SleepUntil(*seen + std::int64_t(delayMs * 1e6) - 20'000'000);
    const std::string priority =
        SchedulingOf(program) +
        (HoldsProcessorsAwake(program) ? ", processors kept awake" : ", processors may sleep");
    WaitPreciselyUntil(*seen + std::int64_t(delayMs * 1e6));
    const std::int64_t sent = key ? screen.PressKey("space") : screen.PressButton();
    SleepUntil(sent + 30'000'000);
    if (key)
        screen.ReleaseKey("space");
    else
        screen.ReleaseButton();
    const auto response = stamps.Next(5 * Second);
    screen.WaitForPixel([](std::uint32_t c) { return c != Green; }, 5 * Second);
    screen.TypeKey('r');
    if (!response)
        return std::nullopt;

    Trial t;
    t.delay = Ms(sent - green.at);
    t.exact = response->reportedMs;
    // As the program writes it: whole milliseconds, an exact half away from zero.
    t.reported = std::round(response->reportedMs);
    t.armToTick = Ms(response->tickEntered - response->armed);
    t.tickToFrame = Ms(response->frameHanded - response->tickEntered);
    t.frameToSeen = Ms(green.at - response->frameHanded);
    t.sentToPress = Ms(response->pressEntered - sent);
    t.pressToStop = Ms(response->stopped - response->pressEntered);
    t.fromArming = !response->onset;
    t.onsetToSeen = Ms(green.at - response->onset.value_or(response->armed));
    if (green.stamped) {
        t.sight = Ms(green.halfWidth);
        t.late = Ms(*seen - green.at);
    }
    t.stated = response->uncertaintyMs;
    if (response->frameReported)
        t.reportToSeen = Ms(green.at - *response->frameReported);
    t.priority = priority;
    t.look = Ms(look);
    return t;
}

void PrintRow(const char* label, const std::vector<double>& values) {
    std::printf("%-8s", label);
    for (double v : values)
        std::printf(" %10.3f", v);
    std::printf("\n");
}

// What the probe allows itself beside the stated uncertainty: the server's millisecond, or its
// own pixel read where the server's stamp was not used.
std::string Allowance(const Trial& t) {
    char text[64];
    if (std::isnan(t.sight))
        std::snprintf(text, sizeof text, "look %.3f ms", t.look);
    else
        std::snprintf(text, sizeof text, "server stamp ±%.3f ms", t.sight);
    return text;
}

// Whether every trial's onset stamp held within the uncertainty the program stated with it; the
// worst trial, the priorities seen and the machine's load are printed with it.
bool ReportTruth(const std::vector<Trial>& trials) {
    std::size_t worst = 0;
    std::vector<std::size_t> contradicted;
    std::vector<std::string> priorities;
    for (std::size_t i = 0; i < trials.size(); ++i) {
        if (std::fabs(trials[i].onsetToSeen) > std::fabs(trials[worst].onsetToSeen))
            worst = i;
        if (trials[i].Contradicted())
            contradicted.push_back(i);
        if (std::find(priorities.begin(), priorities.end(), trials[i].priority) == priorities.end())
            priorities.push_back(trials[i].priority);
    }
    std::printf("\nThe program's priority while it waited for the press:");
    for (const std::string& p : priorities)
        std::printf(" [%s]", p.c_str());
    std::printf("\nLoad average at the end: %s\n", LoadAverage().c_str());
    const Trial& w = trials[worst];
    std::printf("Worst onset>seen: %.3f ms (trial %zu, stated ±%.3f ms, %s%s)\n", w.onsetToSeen,
                worst + 1, w.stated, Allowance(w).c_str(),
                w.fromArming ? ", counted from the arming" : "");
    if (contradicted.empty()) {
        std::printf("ACCURACY HOLDS: every trial's onset>seen is within its stated uncertainty "
                    "and what the probe cannot tell apart (%zu of %zu).\n",
                    trials.size(), trials.size());
        return true;
    }
    std::printf("ACCURACY CONTRADICTED: onset>seen lies outside the stated uncertainty and what"
                " the probe cannot tell apart in %zu of %zu trials:",
                contradicted.size(), trials.size());
    for (std::size_t i : contradicted)
        std::printf(" %zu (%.3f against ±%.3f, %s)", i + 1, trials[i].onsetToSeen, trials[i].stated,
                    Allowance(trials[i]).c_str());
    std::printf("\n");
    return false;
}

void Report(const std::vector<Trial>& trials) {
    std::printf("\n%-8s", "");
    for (const Column& c : Columns)
        std::printf(" %10s", c.name);
    std::printf("\n");
    for (const char* stat : {"mean", "median", "min", "max"}) {
        std::vector<double> row;
        for (const Column& c : Columns) {
            std::vector<double> v;
            for (const Trial& t : trials)
                if (!std::isnan(c.get(t)))
                    v.push_back(c.get(t));
            if (v.empty()) {
                row.push_back(NAN);
                continue;
            }
            std::sort(v.begin(), v.end());
            double mean = 0;
            for (double x : v)
                mean += x / double(v.size());
            const double median =
                v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
            row.push_back(!std::strcmp(stat, "mean")     ? mean
                          : !std::strcmp(stat, "median") ? median
                          : !std::strcmp(stat, "min")    ? v.front()
                                                         : v.back());
        }
        PrintRow(stat, row);
    }
}

} // namespace

int main(int argc, char** argv) try {
    const Options options = Parse(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    RaiseOwnPriority();
    ChildProcess::EndChildrenOnSignal();

    char folder[] = "/tmp/tavulin-latency-XXXXXX";
    if (!mkdtemp(folder))
        throw std::runtime_error("cannot make a temporary folder");
    const std::string dir = folder;
    std::string display = options.display;
    auto server = StartXServer(display, dir + "/xvfb.log");
    ScreenWatch screen(":" + display, 10 * Second);
    const std::string stampPath = dir + "/stamps";
    // In Serbian whatever the settings say: the window is found by its Serbian title. A home of
    // its own keeps the machine's settings out of the measurement.
    ChildProcess program({options.program, "--lang", "sr", "--database", dir + "/results.sqlite"},
                         {"DISPLAY=:" + display, "QT_QPA_PLATFORM=xcb",
                          "TAVULIN_LATENCY_STAMPS=" + stampPath, "HOME=" + dir},
                         dir + "/program.log");
    if (!screen.AttachToWindow("Merenje brzine reakcije", PanelX, PanelY, 20 * Second))
        throw std::runtime_error("the program's window did not appear, see " + dir);
    StampFile stamps(stampPath);

    std::printf("display :%d, %d trials answered by %s, logs in %s, user id %d, load average at "
                "the start: %s\n",
                std::atoi(display.c_str()), options.trials, options.key ? "Space" : "the mouse",
                dir.c_str(), int(getuid()), LoadAverage().c_str());
    std::printf("%5s %9s %8s %8s |", "trial", "delay", "reported", "added");
    for (std::size_t i = 1; i < std::size(Columns); ++i)
        std::printf(" %10s", Columns[i].name);
    std::printf("\n");
    std::vector<Trial> trials;
    int failures = 0;
    for (int k = 0; int(trials.size()) < options.trials && failures < 5; ++k) {
        // Fractions of a millisecond spread evenly over the trials average the program's
        // whole-millisecond rounding out.
        const double delay = 150.0 + double(k % options.trials) / options.trials;
        const auto t = RunTrial(screen, stamps, program.Pid(), delay, options.key);
        if (!t) {
            ++failures;
            std::printf("%5d  no result\n", k + 1);
            continue;
        }
        trials.push_back(*t);
        std::printf("%5d %9.3f %8.0f %8.3f |", k + 1, t->delay, t->reported, t->Added());
        for (std::size_t i = 1; i < std::size(Columns); ++i)
            std::printf(" %10.3f", Columns[i].get(*t));
        std::printf("%s\n", t->Contradicted() ? "  !" : "");
        SleepUntil(NowNs() + 200'000'000);
    }
    if (trials.empty())
        throw std::runtime_error("no trial gave a result, see " + dir);
    Report(trials);
    std::printf("\nadded: the reported time (whole ms) minus the probe's own interval; exact: the "
                "same before rounding.\nThe split: arming > first tick > green frame handed to the"
                " X server > seen (drawn on the screen);\npress sent by the probe > its event in "
                "the program > stop count.\nseen: the green's drawing as the X server stamped its"
                " report of it (the middle of that millisecond, or of the span of the reports"
                " read together, and not after they reached the probe); where that stamp cannot "
                "be used, the report's arrival at the probe;\n"
                "onset>seen: seen after the moment the program counts from (the arming where no "
                "frame was reported);\nstated: the uncertainty the program stated with the result"
                " (! marks a trial whose onset>seen lies outside it and half the span of the "
                "server's stamps, or later than it by more than the look without a stamp);\n"
                "report>seen: seen after the frame's report reached the program;\nlook: the "
                "probe's pixel read that found the green, request to reply;\nlate: the report "
                "of the drawing reaching the probe after seen (the probe's own wake-up).\n");
    const bool holds = ReportTruth(trials);
    return failures < 5 && holds ? 0 : 1;
} catch (const std::exception& e) {
    std::fprintf(stderr, "latency probe: %s\n", e.what());
    return 1;
}
