/*
 * Runs one program body twice in-process, with a half-second wait and then a vast one, and checks
 * that both leave the same results. Each run gets its own copy of the play folder and a script
 * built around the wait, and its outcome is gathered into a WaitRun for comparison. The runs must
 * follow one another, since the working directory they change belongs to the whole process.
 */
#include "key_waits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/backend.h"
#include "platform/program/program.h"
#include "support/counting_backend.h"
#include "support/test_support.h"

namespace key_waits {

namespace {

namespace fs = std::filesystem;
namespace ts = testing_support;

struct WaitRun {
    int status = -1;     // the run's exit status; -1 when the step budget ran out
    long steps = 0;      // polls, clock reads and waits
    double seconds = 0;  // the virtual clock at the end
    std::string shot;    // the bytes of the shot
    std::string soundLog;
    std::string trace;
};

// A copy of the play folder's data files (the programs left out), with
// TUMBIX.CFG as given.
ts::TempDir PlayFolderCopy(const std::string& configuration) {
    ts::TempDir dir("key-waits");
    for (const auto& entry : fs::directory_iterator(ts::PlayDir())) {
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file() || file == "tumbix" || file == "tileforg") continue;
        fs::copy_file(entry.path(), dir / file, fs::copy_options::overwrite_existing);
    }
    // Removed even when nothing replaces it, so an empty configuration means no TUMBIX.CFG,
    // whatever the play folder holds.
    fs::remove(dir / "TUMBIX.CFG");
    if (!configuration.empty()) ts::WriteText(dir / "TUMBIX.CFG", configuration + "\r\n");
    return dir;
}

WaitRun RunWithWait(void (*program)(), const Screen& screen, const std::string& wait) {
    const ts::TempDir dir = PlayFolderCopy(screen.configuration);
    const fs::path before = fs::current_path();
    fs::current_path(dir.Path());
    // `reach` must end in its own newline: "key Enter\n" with wait "0.5" gives "key Enter\nwait
    // 0.5\n" and then the shot line.
    ts::WriteText("script.keys",
                  std::string(screen.reach) + "wait " + wait + "\nshot " + screen.shot + "\n");
    platform::Options options;
    options.keysFile = "script.keys";
    options.haveSeed = true;
    options.seed = 1;
    options.soundLog = "sound.log";
    options.traceFile = "trace.txt";
    ts::CountingBackend* counting = ts::StartCounting(options, StepBudget);
    WaitRun run;
    try {
        program();
        run.status = 0;
    } catch (const platform::ProgramExit& exit) {
        run.status = exit.status;
    } catch (const ts::StepBudgetSpent&) {
        run.status = -1;
    }
    run.steps = counting->Steps();
    run.seconds = platform::ElapsedSeconds();
    platform::StartForTests();  // closes the logs
    // A shot never taken stays empty here instead of failing the read.
    if (ts::FileExistsAt(screen.shot)) run.shot = ts::ReadText(screen.shot);
    run.soundLog = ts::ReadText("sound.log");
    run.trace = ts::ReadText("trace.txt");
    fs::current_path(before);
    return run;
}

}  // namespace

void ExpectALongWaitToEndLikeAShortOne(void (*program)(), const Screen& screen) {
    const WaitRun brief = RunWithWait(program, screen, "0.5");
    const WaitRun endless = RunWithWait(program, screen, "1e9");
    ASSERT_EQ(brief.status, 3);
    ASSERT_EQ(endless.status, 3) << "-1: the wait took more than " << StepBudget << " steps";
    EXPECT_GE(endless.seconds, 1e9);
    // If the short run takes 600 steps, the long one may take 1600.
    EXPECT_LE(endless.steps, brief.steps + 1000);
    // Two missing shots would compare equal below.
    ASSERT_FALSE(brief.shot.empty());
    // Compared inside EXPECT_TRUE so that a failure doesn't print the bytes of a .png.
    EXPECT_TRUE(endless.shot == brief.shot) << "the screen after the wait differs";
    EXPECT_EQ(endless.soundLog, brief.soundLog);
    EXPECT_EQ(endless.trace, brief.trace);
}

}  // namespace key_waits
