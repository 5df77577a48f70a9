// Scoring and its bonus, the pad search and the stocks, pickups, rack
// completion and the pause length.
#include <gtest/gtest.h>

#include "game/flow/game_flow.h"
#include "game/play/pickups.h"
#include "game/play/rack_completion.h"
#include "game/play/scoring.h"
#include "game/rules/pacing.h"
#include "game/rules/rack_grid.h"
#include "game/state/game_state.h"
#include "game_fixture.h"
#include "library/files/rack_file.h"
#include "library/settings/settings.h"
#include "platform/backend.h"

using namespace game;
using namespace library;

namespace {

class RulesTest : public GameTest {};

struct ScoreCase {
    const char* name;
    int32_t before;
    int32_t points;
    int16_t counters;  // StockA, StockB and Lives before
    int32_t expectScore;
    int16_t expectCounters;
    bool tune;
};

// A bonus depends on whether the score moves into another thousand, not on how many it passes:
// 1999 + 1002 = 3001 passes 2000 and 3000, yet each counter goes from 4 to 5. Counters stop at 99,
// and the tune plays even when none of them can rise.
TEST_F(RulesTest, ScoreGivesOneBonusPerCall) {
    const ScoreCase cases[] = {
        {"no thousand passed", 100, 300, 4, 400, 4, false},
        {"950 to 1250: one bonus", 950, 300, 4, 1250, 5, true},
        {"1999 to 3001: still one bonus", 1999, 1002, 4, 3001, 5, true},
        {"exactly a thousand", 999, 1, 4, 1000, 5, true},
        {"zero points redraw only", 1000, 0, 4, 1000, 4, false},
        {"counters at 99 stay, tune still plays", 700, 300, 99, 1000, 99, true},
        {"counters at 98 reach 99", 700, 300, 98, 1000, 99, true},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& g = GameState();
        g.Score = c.before;
        g.StockA = g.StockB = g.Lives = c.counters;
        // Nothing empties the sound log between rows, so a row can tell its own tones only by
        // comparing the size before and after AddPoints.
        const size_t tonesBefore = SoundLog().size();
        AddPoints(c.points);
        EXPECT_EQ(g.Score, c.expectScore);
        EXPECT_EQ(g.StockA, c.expectCounters);
        EXPECT_EQ(g.StockB, c.expectCounters);
        EXPECT_EQ(g.Lives, c.expectCounters);
        EXPECT_EQ(SoundLog().size() > tonesBefore, c.tune);
    }
}

TEST_F(RulesTest, NoSoundWhenSoundIsOff) {
    auto& g = GameState();
    g.SoundSetting = 0;
    g.Score = 950;
    AddPoints(300);
    g.Checkpoint.x = 50;
    g.Checkpoint.y = 50;
    StartLife();
    EXPECT_TRUE(SoundLog().empty());
}

struct PadCase {
    const char* name;
    std::vector<std::array<int16_t, 3>> cells;  // col, row, value
    int ballCol, ballRow;
    bool found;
    int left, row;
};

// The search order shows where two pairs are in reach: with the ball at column 10, row 5, the pair
// starting at (9, 6) wins over the one at (10, 4), because the rows of one column offset are tried
// before the next offset. The column limit does not hold for the ball's own pair: the pair at 43
// and 44 is missed from column 42 and found from column 43.
TEST(PadSearch, FindsThePairAtOrNextToTheBall) {
    const PadCase cases[] = {
        {"ball on the left half", {{10, 5, 11}, {11, 5, 1}}, 10, 5, true, 10, 5},
        {"ball on the right half", {{10, 5, 11}, {11, 5, 1}}, 11, 5, true, 10, 5},
        {"either order", {{10, 5, 1}, {11, 5, 11}}, 11, 5, true, 10, 5},
        {"row above", {{10, 4, 11}, {11, 4, 1}}, 10, 5, true, 10, 4},
        {"row below, one left", {{9, 6, 11}, {10, 6, 1}}, 10, 5, true, 9, 6},
        {"column offset is the outer loop",
         {{9, 6, 11}, {10, 6, 1}, {10, 4, 11}, {11, 4, 1}},
         10,
         5,
         true,
         9,
         6},
        {"two pads are not a pair", {{10, 5, 11}, {11, 5, 11}}, 10, 5, false, 0, 0},
        {"too far", {{13, 5, 11}, {14, 5, 1}}, 10, 5, false, 0, 0},
        {"right cell beyond column 43 counts as 0", {{43, 5, 11}, {44, 5, 1}}, 42, 5, false, 0, 0},
        {"the ball's own pair is read as it stands", {{43, 5, 11}, {44, 5, 1}}, 43, 5, true, 43, 5},
        {"left cell in column 0 is found", {{0, 5, 11}, {1, 5, 1}}, 1, 5, true, 0, 5},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRackGrid();
        for (const auto& cell : c.cells) WriteCell(cell[0], cell[1], cell[2]);
        // -1 is no valid column or row, so a search that reports success without setting them
        // fails the comparison.
        int left = -1, row = -1;
        EXPECT_EQ(FindPadPair(c.ballCol, c.ballRow, left, row), c.found);
        if (c.found) {
            EXPECT_EQ(left, c.left);
            EXPECT_EQ(row, c.row);
        }
    }
}

struct StockCase {
    const char* name;
    Stock stock;
    int16_t count;
    int padCol;
    std::array<int16_t, 2> expectPair;
    int16_t expectCount;
};

TEST_F(RulesTest, SpendingAStockConvertsThePad) {
    const StockCase cases[] = {
        {"StockA makes 23, 24", Stock::A, 4, 10, {23, 24}, 3},
        {"StockB makes 27, 28", Stock::B, 4, 10, {27, 28}, 3},
        {"an empty stock does nothing", Stock::A, 0, 10, {11, 1}, 0},
        {"a pair in column 0 is never used", Stock::B, 2, 0, {11, 1}, 2},
    };
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& g = GameState();
        ClearRackGrid();
        WriteCell(c.padCol, 5, 11);
        WriteCell(c.padCol + 1, 5, 1);
        // Cells are 7 pixels wide, so the ball stands on the pad's right half: for column 10, x =
        // 7 x 11 + 3 = 80, which lies in column 11. For the pair in column 0 it stands in column
        // 1, from where FindPadPair does find such a pair, yet the stock must not be spent.
        PlaceBall(static_cast<float>(7 * (c.padCol + 1) + 3), 7 * 5 + 6);
        g.StockA = g.StockB = c.count;
        SpendStock(c.stock);
        EXPECT_EQ(ReadCell(c.padCol, 5), c.expectPair[0]);
        EXPECT_EQ(ReadCell(c.padCol + 1, 5), c.expectPair[1]);
        EXPECT_EQ(c.stock == Stock::A ? g.StockA : g.StockB, c.expectCount);
        EXPECT_GT(DrawingState().DrawnX, 0) << "the ball is drawn again";
    }
}

TEST_F(RulesTest, PickupTurnsIntoAPadAndRewards) {
    auto& g = GameState();
    for (int16_t block : {BlockPickupLeft, BlockPickupRight}) {
        SCOPED_TRACE(block);
        ClearRackGrid();
        WriteCell(20, 8, BlockPickupLeft);
        WriteCell(21, 8, BlockPickupRight);
        PlaceBall(static_cast<float>(7 * (block == BlockPickupLeft ? 20 : 21) + 2), 7 * 8 + 6);
        g.CurrentBlock = block;
        g.Score = 0;
        g.StockA = g.StockB = g.Lives = 4;
        Pickup();
        EXPECT_EQ(ReadCell(20, 8), BlockPadLeft);
        EXPECT_EQ(ReadCell(21, 8), BlockPadRight);
        // The reward is drawn by chance, so the check adds up whatever it could be: three counters
        // of 4 make 12, and either one counter rises by 1 or the score by 300, which counts as 300
        // / 300 = 1.
        EXPECT_EQ(g.StockA + g.StockB + g.Lives + g.Score / 300, 13) << "exactly one reward";
    }
}

TEST_F(RulesTest, PickupOnAnotherBlockChangesNothing) {
    auto& g = GameState();
    ClearRackGrid();
    WriteCell(20, 8, 2);
    PlaceBall(7 * 20 + 2, 7 * 8 + 6);
    g.CurrentBlock = 2;
    g.StockA = g.StockB = g.Lives = 4;
    g.Score = 0;
    Pickup();
    EXPECT_EQ(ReadCell(20, 8), 2);
    EXPECT_EQ(g.StockA + g.StockB + g.Lives, 12);
    EXPECT_EQ(g.Score, 0);
}

struct RewardCase {
    int16_t draw;
    int16_t stockA, stockB, lives;
    int32_t score;
};

// Passing the draw in takes chance out of the test. Draw 1 raises StockB and draw 2 StockA, the
// reverse of the field order; draw 4 gives 300 points, too few to reach a thousand from 0, so no
// bonus changes the counters.
TEST_F(RulesTest, RewardTable) {
    const RewardCase cases[] = {
        {1, 4, 5, 4, 0}, {2, 5, 4, 4, 0}, {3, 4, 4, 5, 0}, {4, 4, 4, 4, 300}};
    for (const RewardCase& c : cases) {
        auto& g = GameState();
        g.StockA = g.StockB = g.Lives = 4;
        g.Score = 0;
        HandOutReward(c.draw);
        EXPECT_EQ(g.StockA, c.stockA) << c.draw;
        EXPECT_EQ(g.StockB, c.stockB) << c.draw;
        EXPECT_EQ(g.Lives, c.lives) << c.draw;
        EXPECT_EQ(g.Score, c.score) << c.draw;
    }
}

// Takes 0.4 off step by step in float instead of multiplying, so that the value carries the
// rounding of a clock that ticks down from 311; three ticks give about 309.8.
float AfterTicks(int ticks) {
    float t = 311.0f;
    for (int i = 0; i < ticks; ++i) t = t - 0.4f;
    return t;
}

struct CompletionCase {
    int32_t rack;
    float timeLeft;
    const char* text;
    int32_t points;
};

TEST(RackCompletion, TextAndPoints) {
    const CompletionCase cases[] = {
        {1, AfterTicks(3), "Rack 1 COMPLETED|RACK BONUS: 2|TIME BONUS: 619", 622},
        {3, 300.6f, "Rack 3 COMPLETED|RACK BONUS: 6|TIME BONUS: 601", 607},
        {4, -0.4f, "Rack 4 COMPLETED|RACK BONUS: 8|TIME BONUS:-1", 7},
        {1, 0.25f, "Rack 1 COMPLETED|RACK BONUS: 2|TIME BONUS: 0", 2},
        {1, 0.75f, "Rack 1 COMPLETED|RACK BONUS: 2|TIME BONUS: 1", 4},
        {0, 100.0f, "Rack 0 COMPLETED|RACK BONUS: 0|TIME BONUS: 200", 200},
        {32767, 0.0f, "Rack 32767 COMPLETED|RACK BONUS: 65534|TIME BONUS: 0", 65534},
    };
    for (const CompletionCase& c : cases) {
        EXPECT_EQ(CompletionText(c.rack, c.timeLeft), c.text);
        EXPECT_EQ(CompletionPoints(c.rack, c.timeLeft), c.points) << c.text;
    }
}

TEST(Pacing, DelayCountFromCalibration) {
    // The count is four times the calibration, capped at the largest int16_t: 10 gives 40, and
    // 9000 would give 36000 but stays at 32767. The small values 2 and 0 and the negative one give
    // 0.
    const int16_t cases[][2] = {{0, 0}, {2, 0}, {3, 12}, {10, 40}, {9000, 32767}, {-5, 0}};
    for (const auto& c : cases) EXPECT_EQ(DelayCountFor(c[0]), c[1]) << c[0];
}

TEST_F(RulesTest, ExitInTheTickTheTimeRunsOutCostsABallAndCompletesTheRack) {
    auto& g = GameState();
    ClearRackGrid();
    WriteCell(10, 5, 2);
    WriteCell(11, 5, 3);
    SetGround(2, 1);
    SetGround(3, 4);  // the exit
    // The life starts at x 76 with one unit of time; a push in the first tick
    // rolls the ball into x 77, the exit, in the third, as the time falls to -0.2.
    g.Checkpoint = CheckpointRecord{76, 41, 1.0f};
    g.RackNumber = 1;
    // With LoadedRack equal to RackNumber the life plays the grid written above instead of reading
    // a rack file.
    g.LoadedRack = 1;
    g.Lives = 4;
    g.Score = 0;
    g.DelayCount = 0;
    // The life's start drops 20 waiting keys, then each tick reads one (Enter
    // means nothing in play); the last key closes the completion box.
    for (int i = 0; i < 20; ++i) platform::PushKey("\r");
    for (const std::string& key :
         {KeyRight, std::string("\r"), std::string("\r"), std::string("\r")})
        platform::PushKey(key);
    ASSERT_TRUE(PlayLife());
    // The time goes 1.0, 0.6, 0.2, -0.2, so it runs out in the same tick in which the ball reaches
    // the exit. Both outcomes must take effect, the lost ball as well as the finished rack.
    EXPECT_EQ(g.TickCount, 3u);
    EXPECT_EQ(g.Lives, 3) << "the ball is lost";
    EXPECT_EQ(g.RackNumber, 2) << "and the rack completed";
    EXPECT_EQ(g.Score, 2) << "round(2 x (1 - 0.2)), with a negative time bonus";
    EXPECT_EQ(g.Checkpoint.x, 0) << "the time-out forgets the checkpoint";
}

// The highest rack a player can go to has a next rack like any other: it is
// looked for as rack32768.rbl, and its absence ends the game as a missing rack
// does, instead of the number wrapping round to rack -32768.
TEST_F(RulesTest, TheRackAfterTheHighestIsLookedForLikeAnyOther) {
    auto& g = GameState();
    g.RackNumber = 32767;
    g.TimeLeft = 0.0f;
    platform::PushKey("\r");  // closes the completion box
    CompleteRack();
    EXPECT_EQ(g.RackNumber, 32768);
    EXPECT_EQ(library::RackFileName(g.RackNumber), "rack32768.rbl");
    platform::PushKey("\r");  // closes the missing-rack box
    EXPECT_FALSE(PlayLife()) << "no rack32768.rbl here: back to the title";
}

TEST_F(RulesTest, LifeStartsAtCheckpointOrStartBlock) {
    auto& g = GameState();
    ClearRackGrid();
    // This is the only filled cell, and the life starts inside it: x = 7 x 5 + 6 = 41 and y = 7 x
    // 3 + 6 = 27. The start position and the full time are stored as the checkpoint at once.
    WriteCell(5, 3, 2);
    ForgetCheckpoint();
    StartLife();
    EXPECT_EQ(g.x, 41.0f);
    EXPECT_EQ(g.y, 27.0f);
    EXPECT_EQ(g.TimeLeft, 311.0f);
    EXPECT_EQ(g.Checkpoint.x, 41);
    EXPECT_EQ(g.Checkpoint.time, 311.0f);
    EXPECT_EQ(g.GroundCode, 1);
    EXPECT_EQ(DrawingState().DrawnX, 0);

    // The checkpoint brings the position back in whole pixels, so 99.6 returns as 100 and 60.4 as
    // 60, while the time keeps its fraction.
    g.x = 99.6f;
    g.y = 60.4f;
    g.TimeLeft = 250.2f;
    TakeCheckpoint();
    g.vx = 1.0f;
    StartLife();
    EXPECT_EQ(g.x, 100.0f);
    EXPECT_EQ(g.y, 60.0f);
    EXPECT_EQ(g.TimeLeft, 250.2f);
    EXPECT_EQ(g.vx, 0.0f);
}

}  // namespace
