// The update lock between processes: a second holder waits for the first,
// through links too, folders apart do not wait for each other, and a wait
// for a holder that never lets go ends when its time is up, without the lock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/files/files.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A process that takes the lock on `name`, says so through a pipe, keeps it
// for `holdMs` (for ever when negative), writes `marker` and lets go.
class OtherHolder {
   public:
    OtherHolder(const std::string& name, int holdMs, const std::string& marker) {
        int ends[2];
        // Without a pipe no child is started: pid_ stays -1 and HeldIt() false, which the tests
        // assert on first.
        if (pipe(ends) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ends[0]);
            platform::FileUpdateLock lock(name);
            lock.WaitFor(60);
            const char held = lock.Held() ? 'y' : 'n';
            if (write(ends[1], &held, 1) != 1) _exit(2);
            // pause() returns after a handled signal, hence the loop. The child stays here until
            // the destructor kills it.
            if (holdMs < 0)
                for (;;) pause();
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            // Written while the lock is still held, so whoever gets the lock next must find the
            // marker. _exit runs no destructors; the lock goes when the process ends.
            testing_support::WriteText(marker, "done");
            _exit(0);
        }
        // If the parent kept its own write end open, its read would block for ever when the child
        // died without writing. Closed, the read returns 0 and HeldIt() stays false.
        close(ends[1]);
        char held = 0;
        heldIt_ = pid_ > 0 && read(ends[0], &held, 1) == 1 && held == 'y';
        close(ends[0]);
    }
    // A copy would kill and reap the same pid a second time, when it may belong to another
    // process.
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;
    ~OtherHolder() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool HeldIt() const { return heldIt_; }

   private:
    pid_t pid_ = -1;
    bool heldIt_ = false;
};

class FileUpdateLockTest : public ::testing::Test {
   protected:
    void SetUp() override {
        folder_ = testing_support::TempDir("file-lock");
        dir_ = folder_.Path();
        fs::create_directory(dir_ + "/a");
        fs::create_directory(dir_ + "/b");
        testing_support::WriteText(dir_ + "/b/TUMBIX.HSC", "table");
        // Gives folder a a name whose file lies in folder b, so locking through it must meet the
        // lock of b.
        fs::create_symlink(dir_ + "/b/TUMBIX.HSC", dir_ + "/a/TUMBIX.HSC");
        testing_support::WriteText(dir_ + "/a/other.txt", "other");
    }
    testing_support::TempDir folder_;
    std::string dir_;
};

TEST_F(FileUpdateLockTest, ASecondHolderWaitsForTheFirst) {
    const struct {
        const char* label;
        const char* first;
        const char* second;
    } cases[] = {
        {"the same file", "/b/TUMBIX.HSC", "/b/TUMBIX.HSC"},
        {"two files of one folder", "/a/other.txt", "/a/missing.txt"},
        {"a link and its target", "/b/TUMBIX.HSC", "/a/TUMBIX.HSC"},
    };
    for (const auto& c : cases) {
        const std::string marker = dir_ + "/released";
        // A marker left by the case before would let the last check pass even if both held the
        // lock at once.
        fs::remove(marker);
        OtherHolder other(dir_ + c.first, 300, marker);
        ASSERT_TRUE(other.HeldIt()) << c.label;
        // Construction does not wait out the 300 ms hold but comes back busy; WaitFor then gets
        // the lock once the child is gone.
        platform::FileUpdateLock lock(dir_ + c.second);
        EXPECT_TRUE(lock.Busy()) << c.label;
        EXPECT_TRUE(lock.WaitFor(60)) << c.label;
        EXPECT_TRUE(lock.Held()) << c.label;
        EXPECT_FALSE(lock.Busy()) << c.label;
        EXPECT_TRUE(fs::exists(marker)) << c.label << ": taken while the other held it";
    }
}

TEST_F(FileUpdateLockTest, FoldersApartDoNotWaitForEachOther) {
    OtherHolder other(dir_ + "/a/other.txt", 3000, dir_ + "/released");
    ASSERT_TRUE(other.HeldIt());
    const platform::FileUpdateLock lock(dir_ + "/b/TUMBIX.HSC");
    EXPECT_TRUE(lock.Held());
    // No marker yet means the lock was had while the 3000 ms hold was still running. The
    // destructor of other kills the child, so the test need not last that long.
    EXPECT_FALSE(fs::exists(dir_ + "/released"));
}

TEST_F(FileUpdateLockTest, AWaitForAHolderThatNeverLetsGoEndsWithoutTheLock) {
    OtherHolder other(dir_ + "/b/TUMBIX.HSC", -1, dir_ + "/released");
    ASSERT_TRUE(other.HeldIt());
    const auto start = Clock::now();
    platform::FileUpdateLock lock(dir_ + "/b/TUMBIX.HSC");
    EXPECT_FALSE(lock.WaitFor(0.2));
    EXPECT_FALSE(lock.Held());
    EXPECT_TRUE(lock.Busy()) << "still held by the other";
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(200)) << "it did wait, in real time";
}

TEST_F(FileUpdateLockTest, AFolderThatCannotBeOpenedGivesNoLockAndNoWait) {
    platform::FileUpdateLock lock(dir_ + "/missing/TUMBIX.HSC");
    // Neither held nor busy: there is no other holder to wait for, so even a limit of 5 seconds
    // gives false.
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.Busy());
    EXPECT_FALSE(lock.WaitFor(5));
}

}  // namespace
