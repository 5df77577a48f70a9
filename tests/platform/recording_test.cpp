// Recorded runs end to end: a scripted game recorded with --record and played
// again from the recording alone, and replays that depart from their recording.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// The shipped game, its table open to any score so that a name is asked for.
void LayOutGame(const std::string& dir) {
    // Overwriting lets the game be laid out in a folder that already holds some of its files; the
    // two writes below then replace whatever was copied under those names.
    fs::copy(PlayDir(), dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    WriteText(dir + "/TUMBIX.CFG", "VGA SPEAKER\r\n");
    WriteText(dir + "/TUMBIX.HSC", "A\r\n-1 \r\nB\r\n-1 \r\nC\r\n-1 \r\nD\r\n-1 \r\n");
}

// A name into the table, a start, held and tapped keys, a pause, a given-up
// ball, and the way out: the program ends by itself.
constexpr const char* Session =
    "key Enter\nwait 3\ntype ab\nkey Enter\nwait 1\nkey Space\nwait 2\n"
    "key Down Down Down Down Down Down\nwait 1\nkey p\nwait 1\nkey Enter\nwait 1\n"
    "key Left Left Left\nwait 0.5\ntype ?\nwait 8\nkey Esc\nwait 1\nkey y\nwait 2\n";

// The run rewrites TUMBIX.HSC, so a replay needs the table it started from put back first.
struct Recorded {
    std::string table;  // TUMBIX.HSC when the session started
    RunResult run;
};

// The clock is given as 50000 so that the seed taken from it is known. The table has to be read
// before the run, which writes the typed name into the same file.
Recorded RecordSession(const std::string& dir) {
    LayOutGame(dir);
    Recorded r;
    r.table = ReadText(dir + "/TUMBIX.HSC");
    r.run = RunHeadless(TumbixBinary(), dir, Session,
                        {"--clock", "50000", "--record", "game.keys", "--trace", "played.trace",
                         "--sound-log", "played.log"});
    return r;
}

// No --clock is passed, so the seed and the clock have to come from the recording. The trace and
// sound log get names of their own, which leaves the played ones in the folder to compare with.
RunResult Replay(const std::string& dir, const std::string& recording) {
    return RunHeadless(TumbixBinary(), dir, recording,
                       {"--trace", "replayed.trace", "--sound-log", "replayed.log"});
}

// Overlapping matches count too, as each search starts one character after the last find: "aa" is
// in "aaa" twice.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(RecordedGame, TheRecordingAloneReplaysTheSameGame) {
    const TempDir dir("recorded");
    const Recorded recorded = RecordSession(dir);
    ASSERT_EQ(recorded.run.status, 0) << recorded.run.output;
    const std::string recording = ReadText(dir + "/game.keys");
    // Kept before the start table is put back over it; the replay has to arrive at this same text
    // by itself.
    const std::string playedTable = ReadText(dir + "/TUMBIX.HSC");
    // The session types "ab"; the table shows the name in capitals.
    EXPECT_NE(playedTable.find("AB"), std::string::npos);
    // What the run depended on: the seed taken from the clock, the clock,
    // the start-up's choices and speed, and the files read.
    for (const char* line :
         {"\n#! seed 50000\n", "\n#! clock 50000\n", "\n#! arguments\n", "\n#! menus 0\n",
          "\n#! mode 5\n", "\n#! sound 1\n", "\n#! calibration 10\n", "\n#! file rack1.rbl ",
          "\n#! file TUMBIX.HSC ", "\n#! trace 25 ", "\npolls ", "\nkey Down\n", "\nkey ?\n"})
        EXPECT_NE(recording.find(line), std::string::npos) << line;
    // The configuration must not be among the files noted: the replay below gets a different one,
    // and a noted file that has changed is reported as a departure.
    EXPECT_EQ(recording.find("TUMBIX.CFG"), std::string::npos);

    // Another folder whose configuration names another mode and no sound.
    WriteText(dir + "/TUMBIX.HSC", recorded.table);
    WriteText(dir + "/TUMBIX.CFG", "CGA NONE\r\n");
    const RunResult replay = Replay(dir, recording);
    EXPECT_EQ(replay.status, 0);
    EXPECT_EQ(replay.output, "");  // no script line refused, no departure
    EXPECT_EQ(ReadLines(dir + "/replayed.trace"), ReadLines(dir + "/played.trace"));
    EXPECT_EQ(ReadLines(dir + "/replayed.log"), ReadLines(dir + "/played.log"));
    EXPECT_EQ(ReadText(dir + "/TUMBIX.HSC"), playedTable);
}

// No Enter follows the name here: the close comes half a second after the last letter, and the
// letters typed so far must still reach the table, in the run and in its replay.
TEST(RecordedGame, AWindowClosedWhileANameIsTypedReplaysWithTheName) {
    const TempDir dir("closed");
    LayOutGame(dir);
    const std::string table = ReadText(dir + "/TUMBIX.HSC");
    const RunResult played =
        RunHeadless(TumbixBinary(), dir, "key Enter\nwait 3\ntype ab\nwait 0.5\nclose\nwait 2\n",
                    {"--record", "game.keys"});
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string playedTable = ReadText(dir + "/TUMBIX.HSC");
    EXPECT_NE(playedTable.find("AB"), std::string::npos);
    const std::string recording = ReadText(dir + "/game.keys");
    // The half second between the last letter and the close has to be kept as polls, or the replay
    // would close at once after the key.
    EXPECT_NE(recording.find("\nkey b\npolls "), std::string::npos) << recording;
    EXPECT_NE(recording.find("\nclose\n"), std::string::npos) << recording;

    // Without this the replay would start from the table that already holds AB, which is not the
    // file the recorded run read.
    WriteText(dir + "/TUMBIX.HSC", table);
    const RunResult replay = RunHeadless(TumbixBinary(), dir, recording);
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(replay.output, "");
    EXPECT_EQ(ReadText(dir + "/TUMBIX.HSC"), playedTable);
}

// Replaces the first `from` in the file by `to`.
void Change(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = ReadText(file);
    const size_t at = text.find(from);
    // ASSERT_NE returns from this function alone, which must be void for it. The file then stays
    // unchanged and the test counts as failed, but the caller goes on.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteText(file, text);
}

// Each case alters one thing, in the folder or in the recording, and looks for its message exactly
// once in what the replay prints.
TEST(RecordedGame, AReplayThatDepartsSaysWhereOnce) {
    const TempDir dir("departs");
    const Recorded recorded = RecordSession(dir);
    ASSERT_EQ(recorded.run.status, 0) << recorded.run.output;
    const std::string recording = ReadText(dir + "/game.keys");
    const Bytes rack = ReadBytes(dir + "/rack1.rbl");
    struct Case {
        const char* what;
        std::function<void()> change;  // of the folder; the recording as `edit` leaves it
        std::string edited;
        const char* told;
    };
    Bytes changedRack = rack;
    // Flips the lowest bit of byte 7 + 2 * 138 = 283. The length stays the same, so only the
    // contents can give the change away.
    changedRack[7 + 2 * (45 * 3 + 3)] ^= 1;
    // An empty `edited` marks the cases that alter the recording instead of the folder; the loop
    // makes their text. The changed key is told at the end of a stretch of 25 ticks, 101 to 125,
    // not at the key itself.
    const std::vector<Case> cases = {
        {"a changed rack", [&] { WriteFile(dir + "/rack1.rbl", changedRack); }, recording,
         "departs from its recording before the first tick: rack1.rbl is not the file the "
         "recorded run read"},
        {"another high-score table",
         [&] { WriteText(dir + "/TUMBIX.HSC", "A\r\n9 \r\nB\r\n9 \r\nC\r\n9 \r\nD\r\n9 \r\n"); },
         recording, "TUMBIX.HSC is not the file the recorded run read"},
        {"a key changed in the recording", [] {}, "",
         "departs from its recording after tick 125: the ticks from 101 to 125 differ"},
        {"another build", [] {}, "", "was recorded with another build of the program (0123)"},
    };
    // Table and rack are put back first, since the case before may have changed them and its
    // replay may have written the table.
    for (const Case& c : cases) {
        WriteText(dir + "/TUMBIX.HSC", recorded.table);
        WriteFile(dir + "/rack1.rbl", rack);
        c.change();
        std::string edited = c.edited;
        if (edited.empty()) {
            WriteText(dir + "/edit.keys", recording);
            // The inserted line break pushes the real build onto a `# ` comment line of its own,
            // leaving 0123 as the build. In the other case only the first of the Left presses
            // becomes Right.
            if (std::string(c.what) == "another build")
                Change(dir + "/edit.keys", "#! build ", "#! build 0123\n# ");
            else
                Change(dir + "/edit.keys", "key Left\n", "key Right\n");
            edited = ReadText(dir + "/edit.keys");
        }
        const RunResult replay = Replay(dir, edited);
        EXPECT_EQ(Count(replay.output, c.told), 1u) << c.what << ": " << replay.output;
        // Another build is only mentioned: the replay goes on and its trace must still match the
        // played one.
        if (std::string(c.what) == "another build") {
            EXPECT_EQ(Count(replay.output, "departs"), 0u) << replay.output;
            EXPECT_EQ(ReadLines(dir + "/replayed.trace"), ReadLines(dir + "/played.trace"));
        } else {
            EXPECT_EQ(Count(replay.output, "departs"), 1u) << c.what << ": " << replay.output;
        }
    }
}

// A folder stands where the recording should go. It cannot be opened for writing even by root,
// which a file without permissions could be.
TEST(RecordedGame, ARecordingThatCannotBeWrittenStopsTheStart) {
    const TempDir dir("unwritable");
    LayOutGame(dir);
    fs::create_directory(dir + "/folder");
    const RunResult r = RunHeadless(TumbixBinary(), dir, "key Enter\n", {"--record", "folder"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("cannot write the recording"), std::string::npos) << r.output;
}

}  // namespace
