#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace store {

// A lock on a file that the system releases when the process ends, however it ends. SQLite's
// own locks guard one statement at a time; this one keeps a store, its outbox and the session
// under way to one window for its whole run.
class TFileLock {
public:
    // Takes the lock on `path`, made when missing, or returns nothing when another process
    // holds it. Raises StoreError when the file cannot be made.
    static std::optional<TFileLock> TryTake(const QString& path);
    TFileLock(TFileLock&& other) noexcept;
    TFileLock& operator=(TFileLock&&) = delete;
    ~TFileLock();

private:
    explicit TFileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// The store a window writes to, and the locks it holds for its whole run.
struct ChosenStore {
    QString path;
    std::vector<TFileLock> locks;
};

// The store at `path` for a window of `station`. Where another window has it, a window of
// another station gets a store of its own beside it, results-<station>.sqlite; a window of the
// same station, or on a store the user `named`, is refused with StoreError.
ChosenStore ChooseStore(const QString& path, const QString& station, bool named);

} // namespace store
