// The game played headless from its scripts, checked by what a player sees
// and hears: shots, the trace of every tick, the sound log, files, status.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/test_support.h"

namespace {

using namespace testing_support;

// ------------------------------------------------------------ reading results

struct Tone {
    // The fields stand in the order of a log line: start time, pitch, length in ticks and mode.
    double time = 0;
    int frequency = 0;
    double ticks = 0;
    std::string mode;
};

std::vector<Tone> ReadSounds(const std::string& path) {
    std::vector<Tone> tones;
    for (const std::string& text : ReadLines(path)) {
        std::istringstream in(text);
        Tone t;
        in >> t.time >> t.frequency >> t.ticks >> t.mode;
        // A line that lacks one of the four fields, or has a word where a number belongs, sets the
        // stream's fail state and is left out without an error.
        if (in) tones.push_back(t);
    }
    return tones;
}

// The words of a text shot joined by single blanks, so that a message can be
// found however a box has broken it into lines.
std::string Flowing(const std::string& text) {
    std::istringstream in(text);
    std::string word, out;
    while (in >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

std::vector<int> Frequencies(const std::vector<Tone>& tones) {
    std::vector<int> out;
    for (const Tone& t : tones) out.push_back(t.frequency);
    return out;
}

// True when `part` stands in `whole` as one unbroken run.
bool ContainsRun(const std::vector<int>& whole, const std::vector<int>& part) {
    // An empty `part` counts as found in everything, so an expectation has to name at least one
    // pitch to prove anything. The match must be unbroken: {1, 3} is not found in {1, 2, 3}.
    if (part.size() > whole.size()) return false;
    for (size_t i = 0; i + part.size() <= whole.size(); ++i)
        if (std::equal(part.begin(), part.end(), whole.begin() + static_cast<long>(i))) return true;
    return false;
}

// ------------------------------------------------------------ the fixture world

// Ground codes of whole blocks in the test racks.
enum Block : int16_t {
    // These block numbers double as colours in the screen checks, because the fixture paints
    // picture n in colour n. That is why a pixel can be compared directly with Floor or PadLeft.
    Floor = 2,
    Exit = 3,
    Bumper = 6,
    Goal = 7,
    Jump = 8,
    BadGround = 9,
    PadRight = 1,
    PadLeft = 11,
    PickupLeft = 34,
    PickupRight = 35,
};

void WriteGround(const std::string& dir) {
    const std::map<int, int16_t> codes = {
        {Floor, 1}, {PadRight, 1},   {PadLeft, 1},     {23, 1},           {24, 1},
        {27, 1},    {28, 1},         {Exit, 4},        {Bumper, 5},       {Goal, 8},
        {Jump, 9},  {BadGround, 20}, {PickupLeft, 10}, {PickupRight, 10},
    };
    // 7154 entries are 146 blocks times 49 pixels. A block that is not in the map keeps code 0 in
    // every pixel.
    std::vector<int16_t> ground(7154, 0);
    // All pixels of a block get the same code. The entries of one block lie 146 apart: Floor,
    // block 2, fills entries 2, 148, 294 and so on up to 2 + 146 * 48 = 7010.
    for (const auto& [block, code] : codes)
        for (int p = 0; p < 49; ++p) ground[static_cast<size_t>(block + 146 * p)] = code;
    WriteFile(dir + "/ground.dat", MemoryImage(Words(ground)));
}

using Cells = std::vector<std::tuple<int, int, int16_t>>;

void WriteRack(const std::string& dir, int number, const Cells& cells) {
    std::vector<int16_t> grid(45 * 28, 0);
    // Cells are stored in list order, so a later entry for the same place wins. StartRow +
    // Cells{{6, 5, 0}} first puts floor at index 6 + 45 * 5 = 231 and then overwrites it with a
    // hole. Cells that are not listed stay 0.
    for (const auto& [col, row, value] : cells) grid[static_cast<size_t>(col + 45 * row)] = value;
    WriteFile(dir + "/rack" + std::to_string(number) + ".rbl", RackFile(grid));
}

// A floor from column `from` to `to` in row `row`.
Cells FloorRow(int row, int from, int to) {
    Cells cells;
    for (int col = from; col <= to; ++col) cells.emplace_back(col, row, Floor);
    return cells;
}

// The right operand's cells go last, and WriteRack lets them override the left's. Changes to a row
// therefore belong on the right. The left operand is copied, so the shared StartRow keeps its
// contents.
Cells operator+(Cells a, const Cells& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Answers the start-up question, passes the title screen and lets the first
// life begin.
const char* const StartGame =
    "key Enter\n"
    "wait 4\n"
    "key Space\n"
    "wait 0.5\n"
    "key Space\n"
    "wait 1\n";

// A test writes its racks, calls Play once and then reads what the run left in the folder. Trace,
// Sounds and Text only open those files, so they mean something only after Play has returned.
class GamePlay : public ::testing::Test {
   protected:
    // WriteGround comes after LayOutFixture so that its ground.dat, with one code per whole block,
    // is the one the game loads.
    void SetUp() override {
        folder_ = TempDir("game-play");
        dir_ = folder_.Path();
        LayOutFixture(dir_);
        WriteGround(dir_);
    }

    // The script starts when the first life is already running. The tests expect status 3 when the
    // script's own `quit` ends the run, 0 when the game ends by itself and 1 when it cannot start.
    // The fixed seed keeps random choices the same from run to run.
    RunResult Play(const std::string& script) {
        return RunHeadless(TumbixBinary(), dir_, std::string(StartGame) + script,
                           {"--seed", "7", "--trace", "trace.txt", "--sound-log", "sound.log"});
    }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    std::vector<TraceLine> Trace() const { return ReadTrace(Path("trace.txt")); }
    std::vector<Tone> Sounds() const { return ReadSounds(Path("sound.log")); }
    // A text shot's words, however the boxes broke them into lines.
    std::string Text(const std::string& name) const { return Flowing(ReadText(Path(name))); }

    TempDir folder_;  // TUMBIX_KEEP_TEST_FOLDERS=1 keeps it for a look at the shots
    std::string dir_;
};

// The ball's start block at column 5, row 5: the ball stands at (41, 41).
const Cells StartRow = FloorRow(5, 5, 20);

TEST_F(GamePlay, BallStartsAtTheStartBlocksBottomRightPixel) {
    WriteRack(dir_, 1, FloorRow(5, 5, 20) + FloorRow(8, 1, 30));
    RunResult run = Play("shot start.png\nquit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    const auto trace = Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front().tick, 1);
    EXPECT_EQ(trace.front().rack, 1);
    // Column 5 and row 5 both cover pixels 35 to 41, so the bottom-right pixel is 7 * 5 + 6 = 41
    // on each axis.
    EXPECT_EQ(trace.front().x, 41.0f);
    EXPECT_EQ(trace.front().y, 41.0f);
    EXPECT_EQ(trace.front().lives, 4);
    EXPECT_EQ(trace.front().score, 0);
    // The first traced tick has already taken its 0.4 from the full 311. The comparison is exact,
    // so the expected value must be computed in float too; a double 310.6 would differ in its last
    // digits.
    EXPECT_EQ(trace.front().timeLeft, 311.0f - 0.4f);

    const Shot shot = ReadShot(Path("start.png"));
    ASSERT_EQ(shot.width, 320);
    // The ball (colour 93) from x - 3 to x + 3 and y - 6 to y, over two blocks.
    for (int x = 38; x <= 44; ++x)
        for (int y = 35; y <= 41; ++y) EXPECT_EQ(shot.At(x, y), 93) << x << "," << y;
    EXPECT_EQ(shot.At(34, 38), 142) << "blank cell left of the start block";
    EXPECT_EQ(shot.At(45, 38), Floor);

    // Time bar from x 4 to floor(TimeLeft) + 3 in colour 1, on row 2.
    const int end = static_cast<int>(std::floor(trace.back().timeLeft)) + 3;
    EXPECT_EQ(shot.At(3, 2), 0);
    EXPECT_EQ(shot.At(4, 2), 1);
    EXPECT_EQ(shot.At(end, 2), 1);
    EXPECT_EQ(shot.At(end + 1, 2), 0);
    // A full bar would end at 311 + 3 = 314, so this shows that the bar has become shorter since
    // the life began.
    EXPECT_LT(end, 314);

    // Status items (the fixture's glyphs are squares in colour 15).
    for (int x : {0, 52, 104, 156}) {
        EXPECT_EQ(shot.At(x, 190), 15) << x;
        if (x > 0) {
            EXPECT_EQ(shot.At(x - 1, 190), 0) << x;
        }
    }
}

TEST_F(GamePlay, HoleCostsALifeWithAnExplosionThatRestoresEveryPixel) {
    WriteRack(dir_, 1, StartRow + Cells{{6, 5, 0}} + FloorRow(8, 1, 43));
    RunResult run = Play(
        "shot before.png\n"
        "key Right\n"
        "wait 0.45\n"
        "shot during.png\n"
        "wait 3\n"
        "shot after.png\n"
        "quit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    const Shot before = ReadShot(Path("before.png"));
    const Shot during = ReadShot(Path("during.png"));
    const Shot after = ReadShot(Path("after.png"));
    ASSERT_EQ(before.pixels.size(), after.pixels.size());
    int changedDuring = 0, changedAfter = 0;
    for (int y = 3; y < 200; ++y) {  // row 2 holds the time bar, which runs on
        for (int x = 0; x < 320; ++x) {
            changedDuring += during.At(x, y) != before.At(x, y);
            changedAfter += after.At(x, y) != before.At(x, y);
        }
    }
    EXPECT_GT(changedDuring, 0) << "particles show";
    // This holds although the lives count on the status line drops from 4 to 3, because the
    // fixture draws its digits as the same solid square. With real glyphs the lives item has to be
    // left out of such a comparison.
    EXPECT_EQ(changedAfter, 0) << "the next life starts on an unchanged screen";

    const auto trace = Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().lives, 3);
    // Finds the first tick of the second life. The last trace line would not do here, because by
    // then the clock has run on.
    const auto second =
        std::find_if(trace.begin(), trace.end(), [](const TraceLine& t) { return t.lives == 3; });
    ASSERT_NE(second, trace.end());
    EXPECT_EQ(second->x, 41.0f) << "the next life starts on the start block";
    EXPECT_EQ(second->timeLeft, 311.0f - 0.4f) << "with the time of the start";

    std::vector<int> particles;
    // The explosion sounds twenty rising pitches, from 10 * 1 + 37 = 47 to 10 * 20 + 37 = 237.
    for (int i = 1; i <= 20; ++i) particles.push_back(10 * i + 37);
    EXPECT_TRUE(ContainsRun(Frequencies(Sounds()), particles));
}

TEST_F(GamePlay, ExitCompletesTheRackAndLoadsTheNextFresh) {
    WriteRack(dir_, 1, StartRow + Cells{{6, 5, Exit}});
    WriteRack(dir_, 2, FloorRow(10, 10, 20));
    RunResult run = Play(
        "key Right\n"
        "wait 2\n"
        "shot box.txt\n"
        "key Enter\n"
        "wait 1\n"
        "shot rack2.png\n"
        "quit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(Text("box.txt").find("Rack 1 COMPLETED"), std::string::npos) << Text("box.txt");
    EXPECT_NE(Text("box.txt").find("RACK BONUS: 2"), std::string::npos);
    const auto trace = Trace();
    ASSERT_FALSE(trace.empty());
    const TraceLine& last = trace.back();
    EXPECT_EQ(last.rack, 2);
    // The start block of rack 2 is at column 10, row 10, so the ball stands at 7 * 10 + 6 = 76 on
    // both axes.
    EXPECT_EQ(last.x, 76.0f);
    EXPECT_EQ(last.y, 76.0f);
    EXPECT_EQ(last.lives, 4);
    // The loop runs through the whole trace without stopping, so the value left is the time of the
    // last tick on rack 1, which is the moment the exit was reached.
    float timeAtExit = 0;
    for (const TraceLine& t : trace)
        if (t.rack == 1) timeAtExit = t.timeLeft;
    // 2 * (1 + t) is the rack bonus of 2 shown in the box plus twice the time left. With 200 units
    // left the score would be 402. It starts from 0, so nothing else may have added points.
    EXPECT_EQ(last.score, std::lround(2.0 * (1.0f + timeAtExit)));
    const Shot shot = ReadShot(Path("rack2.png"));
    EXPECT_EQ(shot.At(38, 38), 142) << "rack 1's start block is gone";
    EXPECT_EQ(shot.At(120, 73), Floor);
    std::vector<int> run100;
    // Fifty pitches rising in steps of 10, from 600 - 500 = 100 at k = 50 to 600 - 10 = 590 at k =
    // 1.
    for (int k = 50; k >= 1; --k) run100.push_back(600 - 10 * k);
    EXPECT_TRUE(ContainsRun(Frequencies(Sounds()), run100));
}

TEST_F(GamePlay, FifthLostBallEndsTheGame) {
    WriteRack(dir_, 1, StartRow + Cells{{6, 5, 0}});
    std::string script;
    // The lives count starts at 4 and the ball played at 0 is still a full one, so five balls must
    // be lost. Each wait has to outlast the explosion and the start of the next life, or the next
    // Right would come too early.
    for (int ball = 0; ball < 5; ++ball) script += "key Right\nwait 2\n";
    script += "shot over.txt\nkey Enter\nwait 1\nshot title.txt\nquit\n";
    RunResult run = Play(script);
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(Text("over.txt").find("PLAYER TERMINATED"), std::string::npos) << Text("over.txt");
    // Enter must have closed the box and returned to the title. Text left over from the box would
    // show up here.
    EXPECT_EQ(Text("title.txt").find("PLAYER TERMINATED"), std::string::npos);
    const auto trace = Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().lives, 0);
}

TEST_F(GamePlay, FinalGoalWinsWithoutPlayerTerminated) {
    WriteRack(dir_, 1, StartRow + Cells{{6, 5, Goal}});
    RunResult run = Play(
        "key Right\n"
        "wait 1\n"
        "shot won.txt\n"
        "key Enter\n"
        "wait 2\n"
        "shot after.txt\n"
        "key Space\nwait 0.5\nkey Space\nwait 1\n"
        "quit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(Text("won.txt").find("You made it!"), std::string::npos) << Text("won.txt");
    EXPECT_EQ(Text("after.txt").find("PLAYER TERMINATED"), std::string::npos) << Text("after.txt");
    const auto trace = Trace();
    ASSERT_FALSE(trace.empty());
    // The two Space keys at the end of the script pass the title screen again, so the last trace
    // line belongs to the new game and shows its full lives and its start position.
    EXPECT_EQ(trace.back().lives, 4) << "a new game has started";
    EXPECT_EQ(trace.back().x, 41.0f);
    EXPECT_LT(trace.back().tick, 200);
    std::vector<int> particles;
    for (int i = 1; i <= 20; ++i) particles.push_back(10 * i + 37);
    EXPECT_TRUE(ContainsRun(Frequencies(Sounds()), particles)) << "the explosion follows";
}

// A pixel of block column `col` in row 5 that the ball at x does not cover.
int VisiblePixel(int col, float x) {
    // The ball is as wide as a block, so it hides a whole block only when both cover the same
    // seven columns; the result is then -1. For column 6 (42 to 48) and x = 44.5 the ball covers
    // 41 to 47, and the answer is 48.
    const int ball = static_cast<int>(std::floor(x));
    for (int px = 7 * col; px < 7 * col + 7; ++px)
        if (px < ball - 3 || px > ball + 3) return px;
    return -1;
}

TEST_F(GamePlay, PickupBecomesAPadAndStocksConvertPads) {
    WriteRack(dir_, 1,
              StartRow + Cells{{6, 5, PickupLeft}, {7, 5, PickupRight}} + FloorRow(5, 8, 20));
    RunResult run = Play(
        "key Right\n"
        "wait 0.3\n"
        "key Left\n"
        "wait 1\n"
        "shot pad.png\n"
        "key Space\n"
        "wait 0.5\n"
        "shot converted.png\n"
        "quit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    const auto trace = Trace();
    ASSERT_FALSE(trace.empty());
    const float x = trace.back().x;
    // Left cancels Right, so the ball has come to rest. Only for that reason can the x of the last
    // tick be used to find uncovered pixels in both shots.
    EXPECT_EQ(trace.back().vx, 0.0f);
    // Columns 6 and 7 span pixels 42 to 55. Outside this range the ball would not be standing on
    // the pair, and the conversion by Space would have nothing to act on.
    ASSERT_GE(x, 42.0f) << "the ball went onto the pickup";
    ASSERT_LT(x, 56.0f);
    const Shot pad = ReadShot(Path("pad.png"));
    EXPECT_EQ(pad.At(VisiblePixel(6, x), 36), PadLeft) << "left half becomes 11";
    EXPECT_EQ(pad.At(VisiblePixel(7, x), 36), PadRight) << "right half becomes 1";
    const Shot converted = ReadShot(Path("converted.png"));
    // Space spends a stock on the pad under the ball and changes both halves together, 11 to 23
    // and 1 to 24, although the ball stands on only one of them.
    EXPECT_EQ(converted.At(VisiblePixel(6, x), 36), 23);
    EXPECT_EQ(converted.At(VisiblePixel(7, x), 36), 24);
    EXPECT_TRUE(ContainsRun(Frequencies(Sounds()), {400, 800}));
}

TEST_F(GamePlay, StockBConvertsThePadUnderTheBall) {
    WriteRack(dir_, 1, Cells{{5, 5, PadLeft}, {6, 5, PadRight}} + FloorRow(5, 7, 20));
    RunResult run = Play("key X\nwait 0.3\nshot kept.png\nkey x\nwait 0.5\nshot b.png\nquit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    // The ball starts at x = 41 and covers 38 to 44. Pixels 37 and 47 are therefore free to show
    // the left half (35 to 41) and the right half (42 to 48) of the pad.
    EXPECT_EQ(ReadShot(Path("kept.png")).At(37, 36), PadLeft) << "capital X is no key";
    const Shot shot = ReadShot(Path("b.png"));
    EXPECT_EQ(shot.At(37, 36), 27);
    EXPECT_EQ(shot.At(47, 36), 28);
}

TEST_F(GamePlay, SoundLogHoldsTheExactTones) {
    WriteRack(dir_, 1, StartRow + Cells{{6, 5, Jump}} + FloorRow(5, 7, 43));
    RunResult run = Play("key Right\nwait 3\nquit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    const auto freqs = Frequencies(Sounds());
    EXPECT_TRUE(ContainsRun(freqs, {1570, 1270, 970, 670, 370, 10000})) << "start of life";
    // The jump's notes 23, 26 .. 53, 53, 50 .. 20 as pitches.
    const double octave6[] = {4186, 4435, 4699, 4978, 5274, 5588,
                              5920, 6272, 6645, 7040, 7459, 7902};
    std::vector<int> jump;
    int note = 20;
    for (int step = 1; step <= 23; ++step) {
        // The two comparisons yield the sign of 12 - step. Steps 1 to 11 add 3 and lead from 23 up
        // to 53, step 12 repeats 53, and steps 13 to 23 subtract 3 and lead back down to 20.
        note += 3 * ((12 - step > 0) - (12 - step < 0));
        // The table holds the top octave, and each octave below it halves the pitch. Note 23 takes
        // entry 22 % 12 = 10, which is 7459, and divides it by 2 to the power 6 - 22 / 12 = 5,
        // giving 233. The inner division must stay an integer one.
        const double f = octave6[(note - 1) % 12] / std::pow(2.0, 6 - (note - 1) / 12);
        jump.push_back(static_cast<int>(std::nearbyint(f)));
    }
    EXPECT_EQ(jump.front(), 233);
    EXPECT_EQ(jump.back(), 196);
    EXPECT_TRUE(ContainsRun(freqs, jump));
    // 37 is lower than the explosion's first pitch of 47, so an explosion cannot be mistaken for
    // the rolling sound.
    EXPECT_NE(std::find(freqs.begin(), freqs.end(), 37), freqs.end()) << "rolling ticks";
}

TEST_F(GamePlay, PadIsTheCheckpointUntilTheBallIsGivenUp) {
    // The pad covers pixels 42 to 55 and the hole begins at 56, so 55 is the last pad pixel the
    // ball touches before it is lost.
    WriteRack(dir_, 1, StartRow + Cells{{6, 5, PadLeft}, {7, 5, PadRight}, {8, 5, 0}});
    RunResult run = Play("key Right\nwait 3\nkey ?\nwait 2\nquit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    const auto trace = Trace();
    // Gives the first tick played with that many lives, or the end of the trace if there was none.
    // Each result is checked against the end before it is used.
    auto firstOfLife = [&](int lives) {
        return std::find_if(trace.begin(), trace.end(),
                            [lives](const TraceLine& t) { return t.lives == lives; });
    };
    // The first tick with the ball in pixel 55 is the one whose time the checkpoint keeps. Later
    // ticks lower the clock but must not change the recorded value while the ball is still in that
    // pixel.
    const auto entry = std::find_if(trace.begin(), trace.end(), [](const TraceLine& t) {
        return t.lives == 4 && t.x >= 55.0f && t.x < 56.0f;
    });
    ASSERT_NE(entry, trace.end());
    const float timeOnPad = entry->timeLeft;
    const auto second = firstOfLife(3);
    ASSERT_NE(second, trace.end());
    EXPECT_EQ(second->x, 55.0f) << "the last pad pixel touched";
    EXPECT_EQ(second->y, 41.0f);
    // The second life takes up the clock as it was on the pad, and its own first tick has already
    // removed 0.4.
    EXPECT_EQ(second->timeLeft, timeOnPad - 0.4f) << "with the time recorded there";
    const auto third = firstOfLife(2);
    ASSERT_NE(third, trace.end());
    // The question mark was used up by the life it ended. If it were still waiting here, it would
    // cost the new life as well.
    EXPECT_EQ(third->key, "-");
    EXPECT_EQ(third->x, 41.0f) << "giving up forgets the pad";
    EXPECT_EQ(third->timeLeft, 311.0f - 0.4f);
    EXPECT_NE(
        std::find_if(trace.begin(), trace.end(), [](const TraceLine& t) { return t.key == "?"; }),
        trace.end());
}

TEST_F(GamePlay, CtrlGGoesToTheTypedRack) {
    WriteRack(dir_, 1, StartRow);
    WriteRack(dir_, 3, FloorRow(12, 2, 9));
    RunResult run =
        Play("key Ctrl+G\ntype 3\nkey Enter\nwait 2\nshot box.txt\nkey Enter\nwait 1\nquit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    // Jumping to rack 3 counts as completing the rack before it, so the box names rack 2 and the
    // bonus is 2 * 2 = 4, even though rack 1 was being played.
    EXPECT_NE(Text("box.txt").find("Rack 2 COMPLETED"), std::string::npos) << Text("box.txt");
    EXPECT_NE(Text("box.txt").find("RACK BONUS: 4"), std::string::npos);
    const auto trace = Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().rack, 3);
    // Rack 3 has its start block at column 2, row 12: 7 * 2 + 6 = 20 and 7 * 12 + 6 = 90.
    EXPECT_EQ(trace.back().x, 20.0f);
    EXPECT_EQ(trace.back().y, 90.0f);
}

// A text shot lists what the screen shows: a closed box leaves no text, and
// "ON" over a closed "OFF" reads "ON".
TEST_F(GamePlay, TextShotsShowOnlyTheBoxThatIsOpen) {
    WriteRack(dir_, 1, StartRow);
    // No key closes the box. It is open 0.1 seconds after the key and must have gone by itself one
    // second later, so both waits matter.
    RunResult run = Play(
        "key s\nwait 0.1\nshot off.txt\nwait 1\nshot closed.txt\n"
        "key s\nwait 0.1\nshot on.txt\nwait 1\nquit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_EQ(Text("off.txt"), "Sound is now OFF");
    EXPECT_EQ(Text("closed.txt"), "");
    EXPECT_EQ(Text("on.txt"), "Sound is now ON");
}

// Ctrl+G at the edges of the 16-bit numbers, after replies that are refused.
struct GoToRackCase {
    // Becomes part of the test's name, so it must be unique among the cases and made of letters
    // and digits only.
    const char* name;
    std::vector<std::string> refused;  // replies asked for again
    std::string reply;                 // the one taken
    bool haveRackZero;
    std::string box;   // words of the completion box
    std::string then;  // words on the screen after it; "" when a rack is played
    int rack;          // the rack then played, with its start position
    float x, y;
};

// GoogleTest finds this function through the argument's type and uses it in its messages. Without
// it the case would be printed as raw bytes.
void PrintTo(const GoToRackCase& c, std::ostream* out) {
    *out << c.name;
}

class GoToRack : public GamePlay, public ::testing::WithParamInterface<GoToRackCase> {
   protected:
    // Every pixel outside the box, the ball, the time bar and the score (the
    // bonus changes it) as it was before Ctrl+G: the prompt left nothing.
    static int ChangedBesideTheBox(const Shot& before, const Shot& after) {
        int changed = 0;
        // Stopping at row 185 leaves out the status line, which starts at row 187. The strip kept
        // free for the ball is one pixel wider on each side than the standing ball, which covers
        // 38 to 44 and 35 to 41.
        for (int y = 0; y < 185; ++y) {
            for (int x = 0; x < 320; ++x) {
                const bool box = y >= 60 && y <= 140;
                const bool ball = x >= 37 && x <= 45 && y >= 34 && y <= 42;
                if (y == 2 || box || ball) continue;
                changed += before.At(x, y) != after.At(x, y);
            }
        }
        return changed;
    }
};

TEST_P(GoToRack, LoadsTheTypedRackFreshAndLeavesNothingOnThePlayfield) {
    const GoToRackCase& c = GetParam();
    WriteRack(dir_, 1, StartRow);
    WriteRack(dir_, 2, FloorRow(10, 10, 20));
    WriteRack(dir_, 3, FloorRow(12, 2, 9));
    if (c.haveRackZero) WriteRack(dir_, 0, FloorRow(12, 2, 9));
    std::string script = "wait 0.2\nshot before.png\nkey Ctrl+G\nwait 0.2\n";
    for (const std::string& reply : c.refused) script += "type " + reply + "\nkey Enter\n";
    script += "wait 1\nshot prompt.txt\nshot prompt.png\n";
    script += "type " + c.reply + "\nkey Enter\nwait 2\nshot box.txt\nshot box.png\n";
    script += "key Enter\nwait 1\nshot after.txt\nquit\n";
    RunResult run = Play(script);
    EXPECT_EQ(run.status, 3) << run.output;

    const std::vector<std::string> prompt = ReadLines(Path("prompt.txt"));
    ASSERT_EQ(prompt.size(), 25u);
    // After a refusal the message takes the first row and the new question follows below it, so
    // the check for empty rows then starts one row later.
    EXPECT_EQ(prompt[0], c.refused.empty() ? "?" : "Redo from start");
    for (size_t r = c.refused.empty() ? 1 : 2; r < prompt.size(); ++r)
        EXPECT_EQ(prompt[r], "") << "row " << r + 1 << " of the prompt";
    const Shot before = ReadShot(Path("before.png"));
    const Shot during = ReadShot(Path("prompt.png"));
    EXPECT_GT(ChangedBesideTheBox(before, during), 0) << "the prompt shows";
    int belowPrompt = 0;
    // Two text rows of 8 pixels end at row 15. Nothing below may change, even after twenty refused
    // replies, so the prompt has to reuse its rows.
    for (int y = 16; y < 200; ++y)
        for (int x = 0; x < 320; ++x) belowPrompt += before.At(x, y) != during.At(x, y);
    EXPECT_EQ(belowPrompt, 0) << "the refused replies piled up or scrolled the screen";

    EXPECT_NE(Text("box.txt").find(c.box), std::string::npos) << Text("box.txt");
    EXPECT_EQ(ReadText(Path("box.txt")).find('?'), std::string::npos) << Text("box.txt");
    EXPECT_EQ(ChangedBesideTheBox(before, ReadShot(Path("box.png"))), 0)
        << "the prompt left its text on the playfield";

    const auto trace = Trace();
    ASSERT_FALSE(trace.empty());
    // An empty `then` means that the typed rack exists and is being played, so the trace is
    // checked. Otherwise its file is missing, and the message on the screen is checked instead;
    // rack, x and y are unused in those cases.
    if (c.then.empty()) {
        EXPECT_EQ(trace.back().rack, c.rack);
        EXPECT_EQ(trace.back().x, c.x) << "the rack's own start block";
        EXPECT_EQ(trace.back().y, c.y);
        EXPECT_LT(trace.back().score, 1000) << "no wrapped rack number in the bonus";
    } else {
        EXPECT_NE(Text("after.txt").find(c.then), std::string::npos) << Text("after.txt");
    }
}

// The box shows the typed number less one, and twice that as the bonus: 0 gives -1 and -2, while
// 32767 gives 32766 and 65532, more than 16 bits can hold with a sign. -32768 has no 16-bit number
// below it and is refused, as are 40000 and -32769, which do not fit at all. A minus sign takes
// the place of the blank before a number, hence "Rack-1".
INSTANTIATE_TEST_SUITE_P(
    Game, GoToRack,
    ::testing::Values(
        GoToRackCase{"RackZero", {}, "0", true, "Rack-1 COMPLETED RACK BONUS:-2", "", 0, 20, 90},
        GoToRackCase{"MissingRackZero",
                     {},
                     "0",
                     false,
                     "Rack-1 COMPLETED",
                     "File not found: rack0.rbl",
                     0,
                     0,
                     0},
        GoToRackCase{"MinusOne",
                     {},
                     "-1",
                     false,
                     "Rack-2 COMPLETED RACK BONUS:-4",
                     "File not found: rack-1.rbl",
                     0,
                     0,
                     0},
        GoToRackCase{"LowestNumberIsRefused",
                     {"-32768"},
                     "2",
                     false,
                     "Rack 1 COMPLETED RACK BONUS: 2",
                     "",
                     2,
                     76,
                     76},
        GoToRackCase{"HighestNumber",
                     {},
                     "32767",
                     false,
                     "Rack 32766 COMPLETED RACK BONUS: 65532",
                     "File not found: rack32767.rbl",
                     0,
                     0,
                     0},
        GoToRackCase{"ManyRefusedReplies",
                     {"abc", "40000", "-32769", "1x",  "abc", "abc", "abc", "abc", "abc", "abc",
                      "abc", "abc",   "abc",    "abc", "abc", "abc", "abc", "abc", "abc", "abc"},
                     "3",
                     false,
                     "Rack 2 COMPLETED",
                     "",
                     3,
                     20,
                     90}),
    [](const ::testing::TestParamInfo<GoToRackCase>& info) { return info.param.name; });

TEST_F(GamePlay, MissingRackReturnsToTheTitleWithTheScore) {
    WriteRack(dir_, 1, StartRow);
    RunResult run = Play(
        "key Ctrl+G\ntype 9\nkey Enter\nwait 2\nkey Enter\nwait 1\n"
        "shot missing.txt\nkey Enter\nwait 1\n"
        "type ACE\nkey Enter\nwait 1\nquit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(Text("missing.txt").find("File not found: rack9.rbl"), std::string::npos)
        << Text("missing.txt");
    const auto lines = ReadLines(Path("TUMBIX.HSC"));
    // The file holds four entries of two lines each, a name and then its score, with the best
    // first.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "ACE") << "the score reached the high-score table";
    EXPECT_GT(std::stol(lines[1]), 600);
}

TEST_F(GamePlay, MissingFirstRackDoesNotEndTheRun) {
    // No rack is written here, so the very first one is missing. Enter closes the message, and the
    // two Space keys start another game, which can only show the message again if the run has
    // returned to the title.
    RunResult run = Play(
        "shot missing.txt\nkey Enter\nwait 1\nkey Space\nwait 0.5\nkey Space\n"
        "wait 1\nshot again.txt\nquit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(Text("missing.txt").find("File not found: rack1.rbl"), std::string::npos);
    EXPECT_NE(Text("again.txt").find("File not found: rack1.rbl"), std::string::npos);
}

TEST_F(GamePlay, PauseSoundCoverAndHelpScreens) {
    WriteRack(dir_, 1, StartRow);
    // The ball is never pushed in this script. Each shot taken after a box or screen has closed
    // should therefore match play.png, apart from the time bar on row 2.
    RunResult run = Play(
        "shot play.png\n"
        "key p\nwait 1\nshot paused.txt\nkey Enter\nwait 0.2\n"
        "key s\nwait 0.1\nshot sound.txt\nshot sound.png\nwait 1\nshot nosound.png\n"
        "key b\nwait 0.5\nshot cover.txt\nkey Enter\nwait 0.2\nshot back.png\n"
        "key F1\nwait 0.5\nshot help.png\nkey Enter\nwait 0.2\nshot fromhelp.png\n"
        "quit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(Text("paused.txt").find("Game Paused"), std::string::npos) << Text("paused.txt");
    EXPECT_NE(Text("sound.txt").find("Sound is now"), std::string::npos) << Text("sound.txt");
    EXPECT_NE(Text("sound.txt").find("OFF"), std::string::npos);
    const std::vector<std::string> cover = ReadLines(Path("cover.txt"));
    const std::vector<std::string> expectCover = {
        "Not ready reading drive A", "Abort, Retry, Fail?r", "", "Not ready reading drive A",
        "Abort, Retry, Fail?r"};
    ASSERT_GE(cover.size(), expectCover.size());
    // Only the first five rows are compared; what follows them is left open. The r after the
    // question mark is part of the text on the screen.
    EXPECT_EQ(std::vector<std::string>(cover.begin(), cover.begin() + 5), expectCover);
    const Shot play = ReadShot(Path("play.png"));
    EXPECT_NE(ReadShot(Path("sound.png")).pixels, play.pixels) << "the sound box shows";
    for (const char* name : {"nosound.png", "back.png", "fromhelp.png"}) {
        const Shot shot = ReadShot(Path(name));
        int changed = 0;
        for (int y = 3; y < 200; ++y)
            for (int x = 0; x < 320; ++x) changed += shot.At(x, y) != play.At(x, y);
        EXPECT_EQ(changed, 0) << name << ": the playfield stands as before";
    }
    const Shot help = ReadShot(Path("help.png"));
    EXPECT_EQ(help.At(38, 38), 0) << "the instructions replace the rack";
    // "HELP" centred on row 0 of the 39-column grid of 8-pixel glyphs: columns 17 to 20.
    EXPECT_EQ(help.At(17 * 8, 0), 15);
    // (39 - 4) / 2 = 17 whole columns stand before the word, so it reaches from pixel 136 to 167,
    // with blank pixels at 135 and 168.
    EXPECT_EQ(help.At(17 * 8 - 1, 0), 0);
    EXPECT_EQ(help.At(21 * 8, 0), 0);
}

TEST_F(GamePlay, SoundOffSilencesEveryEvent) {
    WriteRack(dir_, 1, StartRow + Cells{{6, 5, 0}});
    RunResult run = Play("key s\nwait 1\nkey Right\nwait 2\nquit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    const auto freqs = Frequencies(Sounds());
    EXPECT_TRUE(ContainsRun(freqs, {1570, 1270, 970, 670, 370, 10000}));
    // The start-of-life sound ends in 10000. The first life plays it before the script switches
    // the sound off, so exactly one may be in the log although a second life begins.
    EXPECT_EQ(std::count(freqs.begin(), freqs.end(), 10000), 1) << "the second life is silent";
    EXPECT_EQ(std::find(freqs.begin(), freqs.end(), 47), freqs.end());
    EXPECT_EQ(std::find(freqs.begin(), freqs.end(), 37), freqs.end());
}

TEST_F(GamePlay, EscAsksBeforeLeaving) {
    WriteRack(dir_, 1, StartRow);
    // N has to lead back into the game, or the second Esc would not bring up the question again.
    // After Y the program must end before the script reaches its last shot, which is why no file
    // may appear.
    RunResult run = Play(
        "key Esc\nwait 0.5\nshot ask.txt\nkey N\nwait 0.5\nkey Esc\nwait 0.5\n"
        "key Y\nwait 1\nshot never.txt\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(Text("ask.txt").find("Exit To Dos"), std::string::npos) << Text("ask.txt");
    EXPECT_FALSE(FileExistsAt(Path("never.txt"))) << "the program has ended";
}

TEST_F(GamePlay, RackWithoutAStartBlockEndsWithStatusZero) {
    // Neither 13 nor 44 is a block the ball can start on. The script has no `quit`, so status 0
    // shows that the program ended by itself once the message was closed.
    WriteRack(dir_, 1, Cells{{5, 5, 13}, {6, 5, 44}});
    RunResult run = Play("shot none.txt\nkey Enter\nwait 1\nshot after.txt\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(Text("none.txt").find("The rack contained no block on which to begin."),
              std::string::npos)
        << Text("none.txt");
}

TEST_F(GamePlay, BadGroundCountsTheRackAsCompleted) {
    // WriteGround gives this block code 20, which the game reports as bad ground. After the
    // message the rack counts as completed rather than as a lost ball, so rack 2 must follow.
    WriteRack(dir_, 1, StartRow + Cells{{6, 5, BadGround}});
    WriteRack(dir_, 2, FloorRow(10, 10, 20));
    RunResult run = Play(
        "key Right\nwait 1\nshot bad.txt\nkey Enter\nwait 1\nshot done.txt\n"
        "key Enter\nwait 1\nquit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(Text("bad.txt").find("Fatal Error! Bad Ground bit"), std::string::npos)
        << Text("bad.txt");
    EXPECT_NE(Text("done.txt").find("Rack 1 COMPLETED"), std::string::npos) << Text("done.txt");
    EXPECT_EQ(Trace().back().rack, 2);
}

TEST_F(GamePlay, MissingGroundFileIsNamed) {
    // SetUp has already written the file, so it has to be taken away again before the run. The
    // program must then stop with status 1 and name the file in its output.
    std::remove(Path("ground.dat").c_str());
    WriteRack(dir_, 1, StartRow);
    RunResult run = Play("quit\n");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("ground.dat"), std::string::npos) << run.output;
}

}  // namespace

namespace {

struct SoundCase {
    const char* name;
    Cells rack1;
    // Left empty by cases that never leave the first rack; no second file is written for them.
    Cells rack2;
    const char* script;
    std::vector<int> expected;  // one unbroken run of pitches in the log
};

std::vector<int> Repeat(std::vector<int> part, int times) {
    std::vector<int> out;
    // Repeat({880, 440, 0}, 4) yields twelve pitches. A log that repeats the group more often
    // would pass too, since ContainsRun looks only for the run itself.
    for (int i = 0; i < times; ++i) out.insert(out.end(), part.begin(), part.end());
    return out;
}

class SoundEvents : public GamePlay, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundEvents, LogHoldsTheEventsTones) {
    const SoundCase& c = GetParam();
    WriteRack(dir_, 1, c.rack1);
    if (!c.rack2.empty()) WriteRack(dir_, 2, c.rack2);
    RunResult run = Play(c.script);
    EXPECT_EQ(run.status, 3) << run.output;
    // Other tones may come before or after the expected ones, such as those of the life's start,
    // but none may fall between them.
    EXPECT_TRUE(ContainsRun(Frequencies(Sounds()), c.expected));
}

// Pitches: A in octave 2 is 440 Hz; D in octave 2 is 294; A in octave 5 3520.
INSTANTIATE_TEST_SUITE_P(
    Game, SoundEvents,
    ::testing::Values(
        SoundCase{
            "bumper", StartRow + Cells{{6, 5, Bumper}}, {}, "key Right\nwait 1\nquit\n", {90}},
        SoundCase{"stockAKeyWithoutPad", StartRow, {}, "key Space\nwait 0.5\nquit\n", {294}},
        SoundCase{"stockBKeyAndSuccess",
                  Cells{{5, 5, PadLeft}, {6, 5, PadRight}},
                  {},
                  "key Del\nwait 0.5\nquit\n",
                  {3520, 1760, 880, 440, 220}},
        SoundCase{
            "thousandPoints", StartRow + Cells{{6, 5, Exit}}, StartRow + Cells{{6, 5, Exit}},
            "key Right\nwait 2\nkey Enter\nwait 1\nkey Right\nwait 2\nkey Enter\nwait 1\nquit\n",
            Repeat({880, 440, 0}, 4)}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

TEST_F(GamePlay, RunningOutOfTimeForgetsThePad) {
    WriteRack(dir_, 1, StartRow + Cells{{6, 5, PadLeft}, {7, 5, PadRight}});
    // At 0.4 a tick the 311 units last 778 ticks: after 777 there is 0.2 left, and the next one
    // makes it -0.2. The long wait covers all of them while the ball rests on the pad.
    RunResult run = Play("key Right\nwait 0.3\nkey Left\nwait 33\nquit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    const auto trace = Trace();
    const auto last = std::find_if(trace.begin(), trace.end(),
                                   [](const TraceLine& t) { return t.timeLeft < 0.0f; });
    ASSERT_NE(last, trace.end()) << "the time ran out";
    EXPECT_EQ(last->lives, 4);
    EXPECT_GE(last->x, 42.0f) << "on the pad";
    // The tick that takes the time below zero still belongs to the old life, so the next trace
    // line is the first of the new one. Unlike a ball lost in a hole, running out of time does not
    // resume at the pad.
    const auto next = last + 1;
    ASSERT_NE(next, trace.end());
    EXPECT_EQ(next->lives, 3);
    EXPECT_EQ(next->x, 41.0f) << "back on the start block";
    EXPECT_EQ(next->timeLeft, 311.0f - 0.4f) << "with full time";
}

TEST_F(GamePlay, BlockPicturesMustBeSevenPixelsSquare) {
    // Replaces the fixture's pictures with a set that is 8 by 8 instead of 7 by 7. The program
    // must refuse it at the start and name the file.
    WriteFile(Path("TUMBIX.VGA"), VgaImageSet(143, 8, 8, [](int n) { return n; }));
    WriteRack(dir_, 1, StartRow);
    RunResult run = Play("quit\n");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("TUMBIX.VGA"), std::string::npos) << run.output;
}

// The shipped pictures of each display mode, on a rack and ground of our own.
class ShippedPictures : public GamePlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedPictures, GameStartsAndDrawsInEveryMode) {
    const std::string mode = GetParam();
    for (const std::string name : {"TUMBIX.", "TUMBIXH."}) {
        const std::string shipped =
            std::string(PlayDir()) + "/" + name + (mode == "EGA" ? "EGL" : mode);
        // The shipped pictures may be absent where the tests run. The test is then skipped,
        // because without them it has nothing to show.
        if (!FileExistsAt(shipped)) GTEST_SKIP() << "no shipped " << shipped;
        WriteFile(Path(name + (mode == "EGA" ? "EGL" : mode)), ReadBytes(shipped));
    }
    WriteFile(Path("00000001.rgb"), ReadBytes(std::string(PlayDir()) + "/00000001.rgb"));
    // The configuration line selects the mode under test, so the pictures copied above are the
    // ones the game loads. For EGA the mode's name and the file extension, EGL, differ.
    WriteText(Path("TUMBIX.CFG"), mode + " SPEAKER\r\n");
    WriteRack(dir_, 1, StartRow + Cells{{6, 5, 0}});
    RunResult run = Play(
        "shot start.png\nkey Right\nwait 0.45\nshot boom.png\nwait 2\nshot again.png\n"
        "quit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    const Shot start = ReadShot(Path("start.png"));
    const Shot again = ReadShot(Path("again.png"));
    ASSERT_EQ(start.width, 320);
    EXPECT_NE(start.At(41, 38), start.At(34, 38)) << "the ball shows over the blank";
    int changed = 0;
    for (int y = 3; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // The shipped digits differ from each other, unlike the fixture's squares, so the
            // lives item changes when a ball is lost. It is the third status item and reaches from
            // x = 104 to just before the score at 156.
            const bool livesItem = y >= 187 && x >= 104 && x < 156;  // shows one ball less
            changed += !livesItem && start.At(x, y) != again.At(x, y);
        }
    }
    EXPECT_EQ(changed, 0) << "the explosion leaves the screen as it was";
    EXPECT_EQ(Trace().back().lives, 3);
}

INSTANTIATE_TEST_SUITE_P(Game, ShippedPictures, ::testing::Values("CGA", "EGA", "VGA"));

}  // namespace

namespace {

TEST_F(GamePlay, LostBallKeepsTheRackAsPlayedCompletionLoadsItFresh) {
    WriteRack(dir_, 1,
              StartRow + Cells{{6, 5, PickupLeft}, {7, 5, PickupRight}, {8, 5, Floor}, {9, 5, 0}});
    // The ball crosses the pickup and is lost in the hole at column 9, and the first shot shows
    // the rack in the life after that. Typing 1 at the prompt then completes and reloads the same
    // rack, so both shots show rack 1.
    RunResult run = Play(
        "key Right\nwait 4\nshot kept.png\n"
        "key Ctrl+G\ntype 1\nkey Enter\nwait 2\nkey Enter\nwait 1\nshot fresh.png\nquit\n");
    EXPECT_EQ(run.status, 3) << run.output;
    const auto trace = Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().x, 41.0f) << "the fresh rack starts on its start block";
    const Shot kept = ReadShot(Path("kept.png"));
    EXPECT_EQ(kept.At(43, 36), PadLeft) << "the collected pickup stays a pad";
    const Shot fresh = ReadShot(Path("fresh.png"));
    // The ball is back at x = 41 and covers 38 to 44, so pixel 43, which was read in the first
    // shot, is hidden now. 46 lies in the same block and is free.
    EXPECT_EQ(fresh.At(46, 36), PickupLeft) << "the rack as its file holds it";
    EXPECT_EQ(fresh.At(50, 36), PickupRight);
}

}  // namespace
