// A lab under load: 24 stations recording 50 results a second each, every one with its own
// store and its own link to the server as the window has them, while the server stops for 25
// seconds and starts again. Reports how many results were recorded and how many the server holds
// (none lost, none twice) and how long after the restart the last station's backlog was gone.
// It runs about a minute: one iteration.
#include "LabServer.h"
#include "ServerLink.h"
#include "ServerStore.h"
#include "SessionKeeper.h"
#include "StoreBenchRows.h"
#include "StoreFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

TLabServer* server = nullptr;
// The run's database on the server.
const QString Database = QStringLiteral("load");

constexpr int Stations = 24;
constexpr int ResultsPerSecond = 50;
constexpr int UpSeconds = 10;      // recording before the stop
constexpr int StoppedSeconds = 25; // the server away
constexpr int AfterSeconds = 10;   // recording after the restart

// The clock every station reads: milliseconds since the run began.
QElapsedTimer runClock;
// When the server was started again, on that clock; -1 before.
std::atomic<qint64> restartedAt{-1};

// One station in a thread of its own: its keeper writes each result to its store and tells its
// link, whose thread sends it on, as the window does.
class Station : public QObject {
public:
    Station(int number, const QString& folder) : number_(number) {
        name_ = QStringLiteral("load-%1").arg(number, 2, 10, QLatin1Char('0'));
        path_ = QStringLiteral("%1/%2.sqlite").arg(folder, name_);
    }

    void Begin() {
        keeper_ = std::make_unique<store::TSessionKeeper>([path = path_] {
            store::OpenedStore opened = store::OpenStoreFile(path);
            opened.store->KeepOutbox(true);
            return opened;
        });
        link_ = std::make_unique<store::TServerLink>(server->Address(Database), name_);
        keeper_->OnKept = [this] { link_->OutboxChanged(path_); };
        connect(link_.get(), &store::TServerLink::StateChanged, this, [this] {
            if (link_->Waiting() != 0 || !link_->Problem().IsEmpty())
                return;
            const qint64 now = runClock.elapsed();
            lastEmptyMs = now;
            if (restartedAt >= 0 && firstEmptyAfterRestartMs < 0)
                firstEmptyAfterRestartMs = now;
        });
        session_.header =
            store::NewSessionHeader(store::SessionKind::Reaction, name_, QStringLiteral("load"));
        tick_ = new QTimer(this);
        tick_->setTimerType(Qt::PreciseTimer);
        tick_->setInterval(1000 / ResultsPerSecond);
        connect(tick_, &QTimer::timeout, this, [this] { Record(); });
        tick_->start();
    }
    // Stops recording; the link goes on sending what waits.
    void StopRecording() { tick_->stop(); }
    void End() {
        link_.reset();
        keeper_.reset();
    }

    const QString& Name() const { return name_; }
    std::atomic<int> recorded{0};
    std::atomic<int> notKept{0};
    std::atomic<qint64> lastEmptyMs{-1};
    std::atomic<qint64> lastRecordMs{0};
    std::atomic<qint64> firstEmptyAfterRestartMs{-1};
    std::atomic<int> waiting{0};

private:
    void Record() {
        session_.rows.push_back(BenchRow(int(session_.rows.size())));
        session_.rows.back().trial = double(session_.rows.size() - 1);
        keeper_->Keep(session_);
        if (!keeper_->AllKept())
            ++notKept;
        recorded = int(session_.rows.size());
        lastRecordMs = runClock.elapsed();
        waiting = link_->Waiting();
    }

    int number_;
    QString name_;
    QString path_;
    std::unique_ptr<store::TSessionKeeper> keeper_;
    std::unique_ptr<store::TServerLink> link_;
    store::Session session_;
    QTimer* tick_ = nullptr;
};

// Runs `call` on the station in its thread and waits for it.
template <typename Call> void InThread(Station& station, Call call) {
    QMetaObject::invokeMethod(&station, call, Qt::BlockingQueuedConnection);
}

void BM_LabUnderLoad(benchmark::State& state) {
    for (auto _ : state) {
        const QString& database = Database;
        server->Sql(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database),
                    QStringLiteral("postgres"));
        server->Sql(QStringLiteral("CREATE DATABASE %1").arg(database), QStringLiteral("postgres"));
        QTemporaryDir folder;
        std::vector<std::unique_ptr<QThread>> threads;
        std::vector<std::unique_ptr<Station>> stations;
        runClock.start();
        for (int i = 0; i < Stations; ++i) {
            auto thread = std::make_unique<QThread>();
            auto station = std::make_unique<Station>(i, folder.path());
            station->moveToThread(thread.get());
            thread->start();
            InThread(*station, [s = station.get()] { s->Begin(); });
            threads.push_back(std::move(thread));
            stations.push_back(std::move(station));
        }
        QThread::sleep(UpSeconds);
        server->Stop();
        QThread::sleep(StoppedSeconds);
        server->Start();
        const qint64 restartedMs = runClock.elapsed();
        restartedAt = restartedMs;
        QThread::sleep(AfterSeconds);
        for (auto& s : stations)
            InThread(*s, [s = s.get()] { s->StopRecording(); });
        const qint64 stoppedMs = runClock.elapsed();
        // What waits goes within the link's retries; a minute is far more than enough.
        const auto allSent = [&] {
            for (auto& s : stations)
                if (s->lastEmptyMs < s->lastRecordMs)
                    return false;
            return true;
        };
        for (int i = 0; i < 600 && !allSent(); ++i)
            QThread::msleep(100);
        for (std::size_t i = 0; i < stations.size(); ++i) {
            InThread(*stations[i], [s = stations[i].get()] { s->End(); });
            threads[i]->quit();
            threads[i]->wait();
        }

        // Every result once: the server's rows of each station are its places 0..n-1, each
        // holding the trial of that place.
        int recorded = 0, notKept = 0;
        for (auto& s : stations) {
            recorded += s->recorded;
            notKept += s->notKept;
        }
        const QString held =
            server->Sql(QStringLiteral("SELECT count(*), count(DISTINCT (station, position)),"
                                       " count(*) FILTER (WHERE trial <> position),"
                                       " count(DISTINCT station) FROM rows"),
                        database);
        const QStringList figures = held.split(u'|');
        const int onServer = figures.value(0).toInt();
        const int distinct = figures.value(1).toInt();
        const int misplaced = figures.value(2).toInt();
        // The backlog of the stop: the first moment after the restart each station had
        // nothing waiting, the latest of those; -1 when one never had.
        qint64 drainedMs = 0;
        bool drained = true;
        for (auto& s : stations) {
            drained = drained && s->firstEmptyAfterRestartMs >= 0;
            drainedMs = std::max<qint64>(drainedMs, s->firstEmptyAfterRestartMs - restartedMs);
        }
        state.counters["recorded"] = recorded;
        state.counters["on_server"] = onServer;
        state.counters["lost"] = recorded - distinct;
        state.counters["twice"] = onServer - distinct + misplaced;
        state.counters["not_kept_locally"] = notKept;
        state.counters["stations_on_server"] = figures.value(3).toInt();
        state.counters["results_per_s"] = double(recorded) / (double(stoppedMs) / 1000.0);
        state.counters["drained_after_restart_s"] = drained ? double(drainedMs) / 1000.0 : -1;
        if (recorded != distinct || onServer != distinct || misplaced != 0)
            state.SkipWithError("the server does not hold every result once");
    }
}
BENCHMARK(BM_LabUnderLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    qputenv("PGPASSWORD", TLabServer::Password);
    TLabServer lab(qEnvironmentVariableIsEmpty("LAB_NOSYNC"));
    lab.Start();
    server = &lab;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
