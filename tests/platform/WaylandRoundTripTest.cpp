// A real round trip through a Wayland compositor's presentation feedback: Weston's headless back
// end, started here in a runtime folder of its own, presents from a timer. The toolkit reaches
// it through its own Wayland platform. Waits in real time, bounded by generous deadlines; the
// spread from the commit to the presented stamp is printed, never asserted.
#include "PresentationFeedback.h"
#include "WaylandFramePresenters.h"

#include <QBackingStore>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

// Read to pass Weston a copy of this process's environment with two variables replaced.
extern char** environ;

namespace {

// CLOCK_MONOTONIC in nanoseconds, the clock the completions are checked against.
std::int64_t MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Runs the toolkit's events until `done` or the deadline; returns `done`.
template <typename Done> bool RunEvents(Done done, std::chrono::seconds limit) {
    const std::int64_t deadline =
        MonotonicNs() + std::chrono::duration_cast<std::chrono::nanoseconds>(limit).count();
    while (!done() && MonotonicNs() < deadline) {
        // A loop that blocks: the toolkit sends its requests to the compositor just before.
        QEventLoop loop;
        // Quits the loop after 20 ms, so `done` and the deadline are checked again at least that
        // often, even when no event comes.
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Checked once more, so the caller can tell a finish from a timeout.
    return done();
}

// Weston on its headless back end for the length of a test, listening on `Socket` in a runtime
// folder of its own; the socket is there once it is ready.
class Weston {
public:
    // Also set as WAYLAND_DISPLAY for the toolkit, so both sides meet on the same socket in the
    // same folder.
    static constexpr const char* Socket = "tavulin-test";

    explicit Weston(const QString& program) {
        // Limits the runtime folder to its owner, since it becomes XDG_RUNTIME_DIR for both Weston
        // and the toolkit.
        QFile::setPermissions(runtime_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        const std::string path = program.toStdString();
        std::vector<std::string> args{path,
                                      "--backend=headless-backend.so",
                                      std::string("--socket=") + Socket,
                                      "--width=320",
                                      "--height=240",
                                      "--idle-time=0",
                                      "--no-config"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // Drops the caller's XDG_RUNTIME_DIR and WAYLAND_DISPLAY (each prefix is 16 characters
        // long) and sets XDG_RUNTIME_DIR to the private folder, so Weston's socket is made there.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0 &&
                std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0)
                env.emplace_back(*e);
        env.push_back("XDG_RUNTIME_DIR=" + runtime_.path().toStdString());
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        // A pid of -1 makes WaitReady fail at once and makes the destructor do nothing.
        if (posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
    }
    // Waits for the child after SIGTERM, so no zombie is left behind between tests.
    ~Weston() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    // Polls every 20 ms, for up to 20 s, for the socket file. It gives up early if waitpid reports
    // that Weston has already exited.
    bool WaitReady() const {
        const QString socket = QDir(runtime_.path()).filePath(QLatin1String(Socket));
        const std::int64_t deadline = MonotonicNs() + 20'000'000'000;
        while (pid_ > 0 && MonotonicNs() < deadline) {
            if (QFileInfo::exists(socket))
                return true;
            if (waitpid(pid_, nullptr, WNOHANG) == pid_)
                return false;
            QThread::msleep(20);
        }
        return false;
    }
    QString RuntimeDir() const { return runtime_.path(); }

private:
    QTemporaryDir runtime_;
    pid_t pid_ = -1;
};

// The painter is scoped, so it finishes before endPaint. flush then hands the whole window to the
// compositor.
void Paint(QBackingStore& store, QWindow& window, const QColor& color) {
    const QRect all(QPoint(0, 0), window.size());
    store.beginPaint(all);
    {
        QPainter p(store.paintDevice());
        p.fillRect(all, color);
    }
    store.endPaint();
    store.flush(all);
}

TEST(WaylandRoundTrip, EachFramesFeedbackComesOnTheMonotonicClock) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (program.isEmpty())
        GTEST_SKIP() << "no weston on this machine";
    const Weston weston(program);
    ASSERT_TRUE(weston.WaitReady()) << "weston did not start";
    // Set before QGuiApplication is built, since the toolkit picks its platform and compositor
    // when it starts.
    qputenv("XDG_RUNTIME_DIR", weston.RuntimeDir().toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", Weston::Socket);
    qputenv("QT_QPA_PLATFORM", "wayland");
    int argc = 1;
    char name[] = "wayland_tests";
    char* argv[] = {name, nullptr};
    const std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));

    QWindow window;
    window.setSurfaceType(QSurface::RasterSurface);
    window.resize(64, 48);
    QBackingStore store(&window);
    window.show();
    // Painting before the window is exposed would show nothing, so the test waits for it first.
    // The backing store is then sized to the window and given one black frame.
    ASSERT_TRUE(RunEvents([&] { return window.isExposed(); }, std::chrono::seconds(20)));
    store.resize(window.size());
    Paint(store, window, Qt::black);

    platform::WaylandFramePresenters presenters;
    ASSERT_TRUE(presenters.Available());
    // The presenter is found by the window's native id.
    const std::unique_ptr<platform::FramePresenter> presenter =
        presenters.ForWindow(std::uintptr_t(window.winId()));
    ASSERT_NE(presenter, nullptr);
    // The frames here are painted by the backing store, and the presenter is expected not to show
    // them itself.
    EXPECT_FALSE(presenter->ShowsFrames());
    std::vector<platform::FrameCompletion> completions;
    presenter->OnComplete = [&](const platform::FrameCompletion& c) { completions.push_back(c); };

    constexpr int Frames = 20;
    std::vector<double> spreadMs;
    std::int64_t worstConversionNs = 0;
    for (int i = 0; i < Frames; ++i) {
        completions.clear();
        // Present comes before Paint, so the flush inside Paint is the commit whose feedback is
        // awaited. `committed` is read just after that commit.
        const std::uint32_t serial = presenter->Present();
        // Even frames are green and odd ones black, so every commit changes the window.
        Paint(store, window, i % 2 ? Qt::black : Qt::green);
        const std::int64_t committed = presenter->ClockNowNs();
        ASSERT_TRUE(RunEvents([&] { return !completions.empty(); }, std::chrono::seconds(10)))
            << "no feedback for frame " << i;
        const std::int64_t arrived = MonotonicNs();
        ASSERT_EQ(completions.size(), 1u);
        const platform::FrameCompletion& done = completions.front();
        EXPECT_EQ(done.serial, serial);
        EXPECT_EQ(done.kind, platform::FrameCompletion::Kind::Frame);
        // A skipped frame carries no time, so it has no place in the spread.
        if (done.skipped)
            continue;
        // Moved onto CLOCK_MONOTONIC: after the commit, before the feedback was handled. Left
        // on another clock it would lie a long way off either.
        const std::int64_t presentedNs = std::int64_t(done.ustMicros) * 1000;
        // ustMicros drops up to 999 ns of the stamp, so 1000 ns of slack keeps a stamp at the
        // commit from failing.
        EXPECT_GE(presentedNs + 1000, committed);
        EXPECT_LE(presentedNs, arrived);
        spreadMs.push_back(double(presentedNs - committed) / 1e6);
        // The largest pairing error seen over all frames, printed with the spread.
        worstConversionNs =
            std::max(worstConversionNs, platform::ReadClocks(presenters.Clock()).errorNs);
    }
    ASSERT_FALSE(spreadMs.empty());
    // Sorted, so front, element size/2 and back are the min, median and max. With 20 frames the
    // median is element 10.
    std::sort(spreadMs.begin(), spreadMs.end());
    // monotonic minus compositor is positive when the compositor's clock lags CLOCK_MONOTONIC.
    const platform::ClockReading offset = platform::ReadClocks(presenters.Clock());
    std::printf("weston headless, clock %d: %zu frames presented, commit to stamp %.2f / %.2f / "
                "%.2f ms (min / median / max); clock pairing error up to %lld ns; the clock is "
                "%.3f ms behind CLOCK_MONOTONIC\n",
                int(presenters.Clock()), spreadMs.size(), spreadMs.front(),
                spreadMs[spreadMs.size() / 2], spreadMs.back(), (long long)worstConversionNs,
                double(offset.monotonicNs - offset.compositorNs) / 1e6);
}

} // namespace
