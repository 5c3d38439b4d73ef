#include "ServerLink.h"

#include "StoreError.h"
#include "StoreFile.h"
#include "Uploader.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <mutex>

namespace store {

struct TServerLink::Gate {
    std::mutex mutex;
    TServerLink* link = nullptr;

    // Runs `answer` on the link in the window's thread, unless the link is gone.
    template <typename Answer> void Pass(Answer answer) {
        const std::lock_guard lock(mutex);
        if (link)
            QMetaObject::invokeMethod(
                link, [link = link, answer = std::move(answer)]() mutable { answer(*link); },
                Qt::QueuedConnection);
    }
};

// The thread's side: the uploader with its server connection, and a connection of its own
// to the station's store.
class TServerLink::Worker : public QObject {
public:
    Worker(ServerAddress address, QString station, std::shared_ptr<TCallWatch> watch,
           std::shared_ptr<Gate> gate)
        : uploader_(
              std::move(address), std::move(station), [this] { return local_.get(); },
              std::move(watch)),
          gate_(std::move(gate)) {
        uploader_.OnNotice = [gate = gate_](const StoreMessage& message) {
            gate->Pass([message](TServerLink& link) { emit link.Notice(message); });
        };
        retry_.setSingleShot(true);
        connect(&retry_, &QTimer::timeout, this, [this] {
            uploader_.Send();
            Answered(false);
        });
    }

    // The window's store moved only when the window opened another one.
    void UseStore(const QString& path) {
        if (local_ && local_->Path() == path && !local_->Replaced())
            return;
        local_.reset();
        try {
            local_ = OpenStoreFile(path).store;
        } catch (const StoreError&) {
            // The window says why its store does not work; nothing is sent until it does.
        }
    }

    TUploader& Uploader() { return uploader_; }
    Gate& Back() { return *gate_; }

    // A call of the link's (or a retry of the thread's own) is done: the link takes the state,
    // and a failure is tried again soon.
    void Answered(bool called) {
        if (uploader_.Problem().IsEmpty() || !local_) {
            failures_ = 0;
            retry_.stop();
        } else if (!retry_.isActive()) {
            retry_.start(RetryDelayMs(failures_++));
        }
        gate_->Pass([state = Now(), called](TServerLink& link) { link.Take(state, called); });
    }

private:
    State Now() const {
        return {uploader_.Problem(), uploader_.Waiting(), uploader_.Server() != nullptr,
                uploader_.SetAsideSessions()};
    }

    TUploader uploader_;
    std::unique_ptr<TResultsStore> local_;
    std::shared_ptr<Gate> gate_;
    QTimer retry_{this}; // a child, so that it moves to the thread with the worker
    int failures_ = 0;
};

int TServerLink::RetryDelayMs(int failures) {
    return failures == 0 ? 1000 : failures == 1 ? 2000 : 4000;
}

TServerLink::TServerLink(ServerAddress address, QString station, QObject* parent)
    : QObject(parent), address_(address),
      watch_(std::make_shared<TCallWatch>(TServerStore::CallLimit)),
      gate_(std::make_shared<Gate>()), thread_(new QThread),
      changeQueued_(std::make_shared<std::atomic<bool>>(false)) {
    gate_->link = this;
    worker_ = new Worker(std::move(address), std::move(station), watch_, gate_);
    worker_->moveToThread(thread_);
    // Deleted in its thread, where its connections were opened.
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_->start();
}

TServerLink::~TServerLink() {
    {
        const std::lock_guard lock(gate_->mutex);
        gate_->link = nullptr;
    }
    watch_->Abandon();
    thread_->quit();
    if (thread_->wait(QDeadlineTimer(CloseLimitMs))) {
        delete thread_;
        return;
    }
    // Still connecting: the thread ends by itself once the attempt times out, touching
    // nothing of the link; the process may end first.
    connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
}

template <typename Job> void TServerLink::Post(Job job) {
    ++calls_;
    QMetaObject::invokeMethod(
        worker_,
        [worker = worker_, job = std::move(job)]() mutable {
            job(*worker);
            worker->Answered(true);
        },
        Qt::QueuedConnection);
}

void TServerLink::Take(const State& state, bool called) {
    if (called)
        --calls_;
    if (state.problem == problem_ && state.waiting == waiting_ && state.connected == connected_ &&
        state.setAside == setAside_)
        return;
    problem_ = state.problem;
    waiting_ = state.waiting;
    connected_ = state.connected;
    const bool refused = state.setAside != setAside_;
    setAside_ = state.setAside;
    emit StateChanged();
    if (refused)
        emit SessionSetAside();
}

void TServerLink::OutboxChanged(const QString& path) {
    // Changes made while one send is under way go with the next one.
    if (changeQueued_->exchange(true))
        return;
    Post([queued = changeQueued_, path](Worker& w) {
        *queued = false;
        w.UseStore(path);
        w.Uploader().SendChange();
    });
}

void TServerLink::Retry(const QString& path) {
    Post([path](Worker& w) {
        w.UseStore(path);
        w.Uploader().Send();
    });
}

void TServerLink::ListSessions(const QString& path) {
    Post([path](Worker& w) {
        w.UseStore(path);
        // What this station changed is on the server before the server is listed.
        w.Uploader().SendChange();
        std::vector<SessionSummary> sessions;
        if (w.Uploader().Server()) {
            try {
                sessions = w.Uploader().Server()->ListSessions();
            } catch (const StoreError&) {
                // Gone since the upload: the window lists its own sessions.
            }
        }
        w.Back().Pass([sessions = std::move(sessions)](TServerLink& link) mutable {
            link.listed_ = std::move(sessions);
            emit link.SessionsListed();
        });
    });
}

void TServerLink::LoadSessions(const std::vector<SessionSummary>& listed, int tag) {
    Post([listed, tag](Worker& w) {
        std::vector<std::optional<Session>> sessions(listed.size());
        if (TServerStore* server = w.Uploader().Server()) {
            for (std::size_t i = 0; i < listed.size(); ++i) {
                try {
                    sessions[i] = server->LoadSession(listed[i].header.uid, listed[i].keptBy);
                } catch (const StoreError&) {
                    // Deleted by its station since it was listed, or the server went away.
                }
            }
        }
        w.Back().Pass([tag, sessions = std::move(sessions)](TServerLink& link) mutable {
            link.loaded_ = std::move(sessions);
            emit link.SessionsLoaded(tag);
        });
    });
}

} // namespace store
