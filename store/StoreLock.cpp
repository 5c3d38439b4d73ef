/*
 * Keeps two windows from running on the same station's lock or writing the same store, using
 * advisory flock locks on small lock files that the system drops when the descriptor closes or the
 * process ends. ChooseStore first locks a per-station file in the store's folder, then the store's
 * own lock file, and falls back to a per-station store beside it. Every lock it takes goes into
 * ChosenStore::locks, so the locks last exactly as long as that object.
 */
#include "StoreLock.h"

#include "StoreError.h"
#include "StoreFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace store {

std::optional<TFileLock> TFileLock::TryTake(const QString& path) {
    // O_CLOEXEC keeps a child process from inheriting the descriptor, and with it the lock, past
    // the window's own end; 0600 makes a new lock file its user's alone.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw StoreError(QT_TRANSLATE_NOOP("Store", "Datoteka %1 ne može da se napravi."), {path});
    // LOCK_NB returns at once instead of waiting, and any failure, not only a lock held elsewhere,
    // counts as taken.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return TFileLock(fd);
}

TFileLock::TFileLock(TFileLock&& other) noexcept : fd_(other.fd_) {
    // The moved-from object gets -1, so its destructor closes nothing and the lock stays with the
    // new one.
    other.fd_ = -1;
}

TFileLock::~TFileLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

ChosenStore ChooseStore(const QString& path, const QString& station, bool named) {
    const QDir folder = QFileInfo(path).absoluteDir();
    MakeStoreFolder(path);
    // A name any station may have, as a file name.
    const QString fileName = QString::fromLatin1(QUrl::toPercentEncoding(station, " "));
    ChosenStore chosen;
    std::optional<TFileLock> own =
        TFileLock::TryTake(folder.filePath(QStringLiteral(".station-%1.lock").arg(fileName)));
    if (!own)
        throw StoreError(QT_TRANSLATE_NOOP("Store", "Stanica %1 već radi u drugom prozoru ovog "
                                                    "računara; drugi prozor treba drugo ime "
                                                    "stanice (--station)."),
                         {station});
    // The station's lock is kept alongside the store's, so the station stays claimed for the whole
    // run.
    chosen.locks.push_back(std::move(*own));
    const auto take = [&](const QString& store) {
        std::optional<TFileLock> lock = TFileLock::TryTake(store + QStringLiteral(".lock"));
        if (!lock)
            return false;
        chosen.path = store;
        chosen.locks.push_back(std::move(*lock));
        return true;
    };
    if (take(path))
        return chosen;
    const QString beside = folder.filePath(QStringLiteral("results-%1.sqlite").arg(fileName));
    // A named store never falls back: the `||` skips the beside store, and the message names the
    // path that was actually refused.
    if (named || !take(beside))
        throw StoreError(QT_TRANSLATE_NOOP("Store", "Bazu %1 već koristi drugi prozor programa."),
                         {named ? path : beside});
    return chosen;
}

} // namespace store
