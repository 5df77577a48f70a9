// The real game, headless, by process id, saving high-score entries: several
// copies in one folder saving at the same moment, many times over (no entry
// may be lost and the file is never torn), another program holding the lock
// (the game waits, says so, may give up), and signals while a name is typed
// or the game waits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editor/read_back.h"
#include "platform/files/files.h"
#include "support/file_events.h"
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

    // The lines that start a game and type `name` on its first title screen.
    static std::string Entering(const std::string& name) {
        return "key Enter\nwait 4\ntype " + name + "\nkey Enter\n";
    }
    // Starts a game that types `name` on its first title screen, then goes
    // on with `after` (by default it ends).
    pid_t StartGame(const std::string& name, const std::string& after = "wait 1\nquit\n") {
        const std::string script = dir_ + "/" + name + ".keys";
        WriteText(script, Entering(name) + after);
        const pid_t pid = fork();
        if (pid == 0) {
            // A group of its own, whose parent (the test) lies outside it: a
            // game stopped here is never taken for a stopped job of an
            // orphaned group, which the system would send SIGHUP and SIGCONT
            // when another process of the test's group ends.
            setpgid(0, 0);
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
    // Waits until every file is there; false after a minute.
    bool AppearWithin(const std::vector<std::string>& names) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            if (std::all_of(names.begin(), names.end(),
                            [&](const std::string& n) { return fs::exists(dir_ + "/" + n); }))
                return true;
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // The lock as another program holds it, taken by the test itself.
    std::unique_ptr<platform::FileUpdateLock> HoldLock() {
        auto lock = std::make_unique<platform::FileUpdateLock>(dir_ + "/TUMBIX.HSC");
        EXPECT_TRUE(lock->Held());
        return lock;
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

const char* const Waiting = "TUMBIX.HSC is in use by another program.";

// Another program holds the lock while the game comes to save, and saves an
// entry of its own meanwhile: after a second the game says it waits, writes
// nothing while it waits, and keeps that entry once the lock is let go.
TEST_F(HighScoreRuns, AGameWaitsForTheLockSaysSoAndKeepsWhatWasSavedMeanwhile) {
    WriteText(dir_ + "/TUMBIX.HSC", LowTable);
    auto lock = HoldLock();
    ProgramProcess game(TumbixBinary(), dir_,
                        Entering("LATE") +
                            "wait 0.5\nshot early.txt\nwait 1.5\nshot waiting.txt\nhold\n"
                            "wait 1\nshot saved.txt\n");
    ASSERT_TRUE(game.WaitUntilHeld()) << game.Output();
    EXPECT_FALSE(ShowsWords(ReadText(dir_ + "/early.txt"), Waiting)) << "not within a second";
    EXPECT_TRUE(ShowsWords(ReadText(dir_ + "/waiting.txt"), Waiting))
        << ReadText(dir_ + "/waiting.txt");
    EXPECT_TRUE(ShowsWords(ReadText(dir_ + "/waiting.txt"), "GIVE UP"));
    EXPECT_EQ(ReadText(dir_ + "/TUMBIX.HSC"), LowTable) << "the game wrote while the lock was held";
    WriteText(dir_ + "/TUMBIX.HSC", "MID\r\n5\r\nAAA\r\n-1\r\nBBB\r\n-2\r\nCCC\r\n-3\r\n");
    lock.reset();
    game.Release();
    EXPECT_EQ(game.Wait(), 3) << game.Output();
    EXPECT_EQ(ReadText(dir_ + "/TUMBIX.HSC"),
              "MID\r\n5\r\nLATE\r\n0\r\nAAA\r\n-1\r\nBBB\r\n-2\r\n");
    EXPECT_FALSE(ShowsWords(ReadText(dir_ + "/saved.txt"), Waiting)) << "the box is gone";
}

// G on the waiting box asks whether to give up: YES leaves the file alone and
// the game goes on; NO waits on and saves once the lock is let go.
TEST_F(HighScoreRuns, ThePlayerMayGiveUpSavingTheEntry) {
    const struct {
        const char* answer;
        bool saved;
    } cases[] = {{"y", false}, {"n", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        WriteText(dir_ + "/TUMBIX.HSC", LowTable);
        auto lock = HoldLock();
        ProgramProcess game(TumbixBinary(), dir_,
                            Entering("QUIT") + "wait 2\nkey g\nwait 0.5\nshot question.txt\nkey " +
                                c.answer + "\nwait 1\nshot answered.txt\nhold\nwait 2\n");
        ASSERT_TRUE(game.WaitUntilHeld()) << game.Output();
        const std::string question = ReadText(dir_ + "/question.txt");
        EXPECT_TRUE(ShowsWords(question, "Give up saving your entry?")) << question;
        EXPECT_TRUE(ShowsWords(question, "YES")) << question;
        EXPECT_EQ(ShowsWords(ReadText(dir_ + "/answered.txt"), Waiting), c.saved)
            << ReadText(dir_ + "/answered.txt");
        lock.reset();
        game.Release();
        EXPECT_EQ(game.Wait(), 3) << game.Output();
        EXPECT_EQ(ReadText(dir_ + "/TUMBIX.HSC"),
                  c.saved ? "QUIT\r\n0\r\nAAA\r\n-1\r\nBBB\r\n-2\r\nCCC\r\n-3\r\n" : LowTable);
    }
}

// SIGINT, SIGTERM and SIGHUP end the wait as they end every wait of the
// game: it ends as a close of its window does, saying on standard error that
// the entry was not saved, and the file is left as the other holds it.
TEST_F(HighScoreRuns, SignalsEndTheWaitForTheLock) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        WriteText(dir_ + "/TUMBIX.HSC", LowTable);
        auto lock = HoldLock();
        ProgramProcess game(TumbixBinary(), dir_, Entering("GONE") + "wait 2\nhold\nwait 60\n");
        ASSERT_TRUE(game.WaitUntilHeld()) << game.Output();
        game.Signal(signal);
        game.Release();
        EXPECT_EQ(game.Wait(), 0) << game.Output();
        EXPECT_NE(game.Output().find("TUMBIX.HSC was in use by another program: the entry was "
                                     "not saved"),
                  std::string::npos)
            << game.Output();
        EXPECT_EQ(ReadText(dir_ + "/TUMBIX.HSC"), LowTable);
    }
}

// Four games come to save while a stalled program holds the lock: all of
// them wait (none writes without the lock), and once it lets go every entry
// is kept.
TEST_F(HighScoreRuns, FourGamesWaitingForAStalledHolderKeepEveryEntry) {
    WriteText(dir_ + "/TUMBIX.HSC", LowTable);
    auto lock = HoldLock();
    std::vector<std::string> names, shots;
    std::vector<pid_t> games;
    for (char g = 'A'; g <= 'D'; ++g) {
        names.push_back(std::string("WAITER") + g);
        shots.push_back(names.back() + ".txt");
        games.push_back(
            StartGame(names.back(), "wait 2\nshot " + shots.back() + "\nwait 30\nquit\n"));
    }
    ASSERT_TRUE(AppearWithin(shots));
    for (const std::string& shot : shots)
        EXPECT_TRUE(ShowsWords(ReadText(dir_ + "/" + shot), Waiting)) << shot;
    EXPECT_EQ(ReadText(dir_ + "/TUMBIX.HSC"), LowTable);
    lock.reset();
    for (pid_t game : games) EXPECT_EQ(Finish(game), 3);
    const std::vector<std::string> lines = ReadLines(dir_ + "/TUMBIX.HSC");
    ASSERT_EQ(lines.size(), 8u);
    std::vector<std::string> saved;
    for (int place = 0; place < 4; ++place) {
        saved.push_back(lines[2 * place]);
        EXPECT_EQ(lines[2 * place + 1], "0");
    }
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, names);
}

// A game stopped just before the rename that puts its table in place still
// holds the lock: another game waits for it instead of writing, and once the
// first goes on, the second puts its entry among the first one's.
TEST_F(HighScoreRuns, AGameStoppedAtItsRenameKeepsTheOthersWaiting) {
    WriteText(dir_ + "/TUMBIX.HSC", LowTable);
    pid_t first = -1;
    {
        const SignalAtFileEvent stopAtRename("TUMBIX.HSC", 1, SIGSTOP);
        first = StartGame("FIRST", "wait 30\nquit\n");
    }
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, WUNTRACED), first);
    ASSERT_TRUE(WIFSTOPPED(status));
    const pid_t second = StartGame("SECOND", "wait 2\nshot second.txt\nwait 30\nquit\n");
    ASSERT_TRUE(AppearWithin({"second.txt"}));
    EXPECT_TRUE(ShowsWords(ReadText(dir_ + "/second.txt"), Waiting));
    EXPECT_EQ(ReadText(dir_ + "/TUMBIX.HSC"), LowTable);
    kill(first, SIGCONT);
    EXPECT_EQ(Finish(first), 3);
    EXPECT_EQ(Finish(second), 3);
    EXPECT_EQ(ReadText(dir_ + "/TUMBIX.HSC"),
              "FIRST\r\n0\r\nSECOND\r\n0\r\nAAA\r\n-1\r\nBBB\r\n-2\r\n");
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

// The reset of the table at the start-up menus is a save of it too: while
// another program holds the lock it says so and waits, writing nothing.
TEST_F(HighScoreRuns, TheResetAtTheMenusWaitsForTheLock) {
    WriteText(dir_ + "/TUMBIX.HSC", LowTable);
    auto lock = HoldLock();
    ProgramProcess game(TumbixBinary(), dir_,
                        "key Enter\nwait 0.5\nkey Enter\nwait 0.5\nkey Enter\nwait 0.5\n"
                        "key y Enter\nwait 2\nshot waiting.txt\nhold\nwait 1\nquit\n",
                        {"menus"});
    ASSERT_TRUE(game.WaitUntilHeld()) << game.Output();
    EXPECT_TRUE(ShowsWords(ReadText(dir_ + "/waiting.txt"),
                           "TUMBIX.HSC is in use by another program: waiting."))
        << ReadText(dir_ + "/waiting.txt");
    EXPECT_EQ(ReadText(dir_ + "/TUMBIX.HSC"), LowTable);
    lock.reset();
    game.Release();
    EXPECT_EQ(game.Wait(), 3) << game.Output();
    const std::string entry = std::string(18, static_cast<char>(254)) + "\r\n 0 \r\n";
    EXPECT_EQ(ReadText(dir_ + "/TUMBIX.HSC"), entry + entry + entry + entry);
}

}  // namespace
