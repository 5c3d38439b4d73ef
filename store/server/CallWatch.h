#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace store {

// Cuts a server connection whose call has not answered in time. A server whose processes are
// stopped keeps the connection open and answers nothing, and neither the server's statement
// time-out nor TCP keep-alives end the wait: shutting the socket does, and the call then fails
// as on a lost connection. One watch serves the calls of one thread, one at a time.
class TCallWatch {
public:
    explicit TCallWatch(std::chrono::milliseconds limit);
    ~TCallWatch();
    TCallWatch(const TCallWatch&) = delete;
    TCallWatch& operator=(const TCallWatch&) = delete;

    // One call on `socket`, watched from its start to its end.
    class Call {
    public:
        Call(TCallWatch& watch, int socket);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        // Gives the call another full limit from now: it has just had an answer.
        void Renew();
        // Whether the watch cut the connection under this call.
        bool Cut() const;

    private:
        TCallWatch& watch_;
    };

    // The program closes: the call under way is cut now, and every later one at its start.
    void Abandon();
    bool Abandoned() const;

private:
    void Watch();
    void CutLocked();

    const std::chrono::milliseconds limit_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int socket_ = -1;
    std::chrono::steady_clock::time_point deadline_;
    bool cut_ = false;
    bool abandoned_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace store
