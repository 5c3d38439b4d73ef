// Two windows on one computer never write one store: the second runs on a store of its own, or
// is refused. Another process holds the first window's locks, as another window would; its
// death releases them.
#include "StoreLock.h"
#include "StoreError.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace store;

namespace {

// A process that chose its store as a window would, and holds it until killed.
class OtherWindow {
public:
    OtherWindow(const QString& path, const QString& station, bool named) {
        int ready[2];
        if (::pipe(ready) != 0)
            throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            char answer = 'n';
            try {
                const ChosenStore chosen = ChooseStore(path, station, named);
                answer = 'y';
                (void)::write(ready[1], &answer, 1);
                for (;;)
                    ::pause();
            } catch (...) {
                (void)::write(ready[1], &answer, 1);
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char answer = 0;
        chose_ = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    ~OtherWindow() { Kill(); }
    bool Chose() const { return chose_; }
    void Kill() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool chose_ = false;
};

struct Case {
    const char* name;
    const char* first; // the station of the window that runs already
    bool firstNamed;
    const char* second; // the station of the window started now
    bool secondNamed;
    const char* store; // the file the second gets, or
    const char* refusal;
};

class StoreLockTest : public ::testing::TestWithParam<Case> {};

TEST_P(StoreLockTest, TheSecondWindowGetsAStoreOfItsOwnOrIsRefused) {
    const Case& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("results.sqlite"));
    OtherWindow first(path, QString::fromUtf8(c.first), c.firstNamed);
    ASSERT_TRUE(first.Chose());
    try {
        const ChosenStore chosen = ChooseStore(path, QString::fromUtf8(c.second), c.secondNamed);
        EXPECT_EQ(chosen.path, folder.filePath(QString::fromUtf8(c.store)));
        EXPECT_EQ(c.refusal, nullptr);
    } catch (const StoreError& e) {
        ASSERT_NE(c.refusal, nullptr) << e.what();
        EXPECT_THAT(e.what(), ::testing::HasSubstr(c.refusal));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreLockTest,
                         ::testing::Values(Case{"AnotherStation", "lab-1", false, "lab-2", false,
                                                "results-lab-2.sqlite", nullptr},
                                           Case{"AStationNamedOddly", "lab-1", false, "lab 2/ž",
                                                false, "results-lab 2%2F%C5%BE.sqlite", nullptr},
                                           Case{"TheSameStation", "lab-1", false, "lab-1", false,
                                                nullptr, "Stanica lab-1 već radi u drugom prozoru"},
                                           Case{"ANamedStore", "lab-1", true, "lab-2", true,
                                                nullptr, "već koristi drugi prozor"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The locks go with the process, however it ends: a window killed leaves its store to the next.
TEST(StoreLock, AKilledWindowsStoreIsFreeAgain) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("results.sqlite"));
    OtherWindow first(path, QStringLiteral("lab-1"), false);
    ASSERT_TRUE(first.Chose());
    first.Kill();
    EXPECT_EQ(ChooseStore(path, QStringLiteral("lab-1"), false).path, path);
}

} // namespace
