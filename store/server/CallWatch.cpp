/*
 * Runs one thread that sleeps until the current call's deadline and shuts that call's socket down
 * if it passes. Call registers the socket and deadline and wakes the thread, Renew moves the
 * deadline, and Call's destructor clears the socket. All shared fields are guarded by mutex_.
 */
#include "CallWatch.h"

#include <sys/socket.h>

namespace store {

TCallWatch::TCallWatch(std::chrono::milliseconds limit)
    : limit_(limit), thread_([this] { Watch(); }) {}

TCallWatch::~TCallWatch() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

TCallWatch::Call::Call(TCallWatch& watch, int socket) : watch_(watch) {
    {
        const std::lock_guard lock(watch_.mutex_);
        watch_.socket_ = socket;
        // cut_ is reset for each call, so a cut under the previous call does not count against
        // this one.
        watch_.cut_ = false;
        watch_.deadline_ = std::chrono::steady_clock::now() + watch_.limit_;
        // Once abandoned, every new call is cut at its start instead of waiting out its limit.
        if (watch_.abandoned_)
            watch_.CutLocked();
    }
    watch_.changed_.notify_all();
}

TCallWatch::Call::~Call() {
    const std::lock_guard lock(watch_.mutex_);
    watch_.socket_ = -1;
}

void TCallWatch::Call::Renew() {
    const std::lock_guard lock(watch_.mutex_);
    watch_.deadline_ = std::chrono::steady_clock::now() + watch_.limit_;
}

bool TCallWatch::Call::Cut() const {
    const std::lock_guard lock(watch_.mutex_);
    return watch_.cut_;
}

void TCallWatch::Abandon() {
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
    CutLocked();
}

bool TCallWatch::Abandoned() const {
    const std::lock_guard lock(mutex_);
    return abandoned_;
}

void TCallWatch::CutLocked() {
    if (socket_ < 0 || cut_)
        return;
    // The descriptor stays open, owned by the connection: only its traffic ends, so the
    // blocked call returns with an error and the number is never reused under it.
    ::shutdown(socket_, SHUT_RDWR);
    cut_ = true;
}

void TCallWatch::Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (socket_ < 0 || cut_) {
            // With no call to watch, or the call already cut, the thread waits without a deadline
            // for a notify.
            changed_.wait(lock);
        } else if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout &&
                   socket_ >= 0 && std::chrono::steady_clock::now() >= deadline_) {
            CutLocked();
        }
    }
}

} // namespace store
