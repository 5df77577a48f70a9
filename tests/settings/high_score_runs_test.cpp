// The real game, headless, by process id, saving high-score entries: several
// copies in one folder saving at the same moment, many times over (no entry
// may be lost and the file is never torn), and signals while a name is typed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/files.h"
#include "support/program_process.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Every score of the table is below 0, so the first title screen of every game
// (score 0) takes the name typed there into place 1.
const std::string LowTable = "AAA\r\n-1\r\nBBB\r\n-2\r\nCCC\r\n-3\r\nDDD\r\n-4\r\n";

class HighScoreRuns : public ::testing::Test {
   protected:
    void SetUp() override {
        folder_ = TempDir("high-score-race");
        dir_ = folder_.Path();
        LayOutFixture(dir_);
    }

    // Starts a game that types `name` on its first title screen and then ends.
    pid_t StartGame(const std::string& name) {
        const std::string script = dir_ + "/" + name + ".keys";
        WriteText(script, "key Enter\nwait 4\ntype " + name + "\nkey Enter\nwait 1\nquit\n");
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir_.c_str()) != 0) _exit(126);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execl(TumbixBinary(), TumbixBinary(), "--headless", "--keys", script.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }
    static int Finish(pid_t pid) {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDir folder_;
    std::string dir_;
};

TEST_F(HighScoreRuns, GamesSavingTogetherKeepEveryEntry) {
    const struct {
        int games;
        int trials;
    } cases[] = {{2, 20}, {4, 6}};
    for (const auto& c : cases) {
        for (int trial = 1; trial <= c.trials; ++trial) {
            WriteText(dir_ + "/TUMBIX.HSC", LowTable);
            std::vector<std::string> names;
            std::vector<pid_t> games;
            for (int g = 0; g < c.games; ++g)
                names.push_back(std::string("PLAYER") + char('A' + g));
            for (const std::string& name : names) games.push_back(StartGame(name));
            for (pid_t game : games) EXPECT_EQ(Finish(game), 3);

            const std::vector<std::string> lines = ReadLines(dir_ + "/TUMBIX.HSC");
            ASSERT_EQ(lines.size(), 8u) << c.games << " games, trial " << trial;
            std::vector<std::string> saved;
            for (int place = 0; place < c.games; ++place) {
                saved.push_back(lines[2 * place]);
                EXPECT_EQ(lines[2 * place + 1], "0");
            }
            std::sort(saved.begin(), saved.end());
            EXPECT_EQ(saved, names) << c.games << " games, trial " << trial;
            // The old entries that are left follow in their order.
            const std::vector<std::string> old{"AAA", "-1", "BBB", "-2", "CCC", "-3"};
            EXPECT_TRUE(std::equal(lines.begin() + 2 * c.games, lines.end(), old.begin()))
                << c.games << " games, trial " << trial;
        }
    }
}

// Another program holds the lock while the game comes to save, and saves an
// entry of its own meanwhile: the game waits for it and keeps that entry.
TEST_F(HighScoreRuns, AGameWaitsForTheLockAndKeepsWhatWasSavedMeanwhile) {
    WriteText(dir_ + "/TUMBIX.HSC", LowTable);
    std::optional<platform::FileUpdateLock> lock;
    lock.emplace(dir_ + "/TUMBIX.HSC");
    ASSERT_TRUE(lock->Held());
    const pid_t game = StartGame("LATE");
    // Time for the game to reach its save; a slower machine only makes it
    // come to the lock after the entry below is in.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(ReadText(dir_ + "/TUMBIX.HSC"), LowTable) << "the game wrote while the lock was held";
    WriteText(dir_ + "/TUMBIX.HSC", "MID\r\n5\r\nAAA\r\n-1\r\nBBB\r\n-2\r\nCCC\r\n-3\r\n");
    lock.reset();
    EXPECT_EQ(Finish(game), 3);
    EXPECT_EQ(ReadText(dir_ + "/TUMBIX.HSC"),
              "MID\r\n5\r\nLATE\r\n0\r\nAAA\r\n-1\r\nBBB\r\n-2\r\n");
}

// SIGINT and SIGTERM while a name is typed ask the game to close, its own way
// out: the name as typed so far is saved, then the game ends normally.
TEST_F(HighScoreRuns, SignalsWhileANameIsTypedSaveTheNameSoFar) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        WriteText(dir_ + "/TUMBIX.HSC", LowTable);
        testing_support::ProgramProcess game(
            TumbixBinary(), dir_, "key Enter\nwait 4\ntype zo\nwait 0.5\nhold\nwait 5\n");
        ASSERT_TRUE(game.WaitUntilHeld()) << game.Output();
        game.Signal(signal);
        game.Release();
        EXPECT_EQ(game.Wait(), 0) << game.Output();
        EXPECT_EQ(ReadText(dir_ + "/TUMBIX.HSC"),
                  "ZO\r\n0\r\nAAA\r\n-1\r\nBBB\r\n-2\r\nCCC\r\n-3\r\n");
    }
}

}  // namespace
