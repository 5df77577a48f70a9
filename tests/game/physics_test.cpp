// The ball's tick: acceleration and limits, entry effects, the bumper, the
// jump, and the rule that nothing is looked up inside one pixel.
#include "game/play/physics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/play/jump.h"
#include "game/play/scoring.h"
#include "game/rules/ball_position.h"
#include "game/rules/ground_table.h"
#include "game/rules/rack_grid.h"
#include "game/state/game_state.h"
#include "game_fixture.h"

using namespace game;

namespace {

// Speed before and after one MoveBall on ground of the given code.
struct MoveCase {
    const char* name;
    int16_t code;
    float vx, vy;
    float expectVx, expectVy;
};

// Acceleration comes first, then the limit of 2 on each axis separately: on code 2, 1.9 + 0.3 =
// 2.2 is cut to 2.0, and on code 3 a vx of -1.9 ends at -2.0 while vy still gains its 0.3. Codes
// 30 and -3 lie outside the acceleration table and must leave the speed alone.
const MoveCase MoveCases[] = {
    {"slope code 2 from rest", 2, 0.0f, 0.0f, 0.3f, 0.3f},
    {"code 2 reaches the limit, not beyond", 2, 1.9f, 1.9f, 2.0f, 2.0f},
    {"code 3 rolls left", 3, 0.0f, 0.0f, -0.3f, 0.3f},
    {"code 3 at the left limit", 3, -1.9f, 0.0f, -2.0f, 0.3f},
    {"code 6 falls", 6, 0.0f, 1.5f, 0.0f, 2.0f},
    {"code 11", 11, 0.0f, 0.0f, 0.3f, -0.1f},
    {"code 12", 12, 0.0f, 0.0f, -0.3f, -0.1f},
    {"code 13", 13, 0.0f, 0.0f, 0.5f, -0.5f},
    {"code 14", 14, 0.0f, 0.0f, -0.5f, -0.5f},
    {"flat ground keeps the speed", 1, 0.7f, -0.4f, 0.7f, -0.4f},
    {"an unlimited speed is brought back", 5, -2.4f, -0.8f, -2.0f, -0.8f},
    {"code 21 has no acceleration", 21, 0.5f, 0.5f, 0.5f, 0.5f},
    {"code 30 has no table entry", 30, 0.5f, 0.5f, 0.5f, 0.5f},
    {"negative codes have none", -3, 0.5f, 0.5f, 0.5f, 0.5f},
};

TEST(MoveBall, AcceleratesLimitsAndMoves) {
    // No fixture loads anything for these plain tests, so the tables have to be filled before the
    // first MoveBall.
    FillAccelerationTables();
    for (const MoveCase& c : MoveCases) {
        SCOPED_TRACE(c.name);
        auto& g = GameState();
        g.GroundCode = c.code;
        g.x = 100.0f;
        g.y = 50.0f;
        g.vx = c.vx;
        g.vy = c.vy;
        MoveBall();
        EXPECT_FLOAT_EQ(g.vx, c.expectVx);
        EXPECT_FLOAT_EQ(g.vy, c.expectVy);
        // The ball moves by the new speed, not by the one it had before the tick; adding the same
        // two floats again allows an exact comparison.
        EXPECT_EQ(g.x, 100.0f + g.vx);
        EXPECT_EQ(g.y, 50.0f + g.vy);
    }
}

TEST(MoveBall, RestOnCode2GainsThreeTenthsUntilTwo) {
    FillAccelerationTables();
    auto& g = GameState();
    g.GroundCode = 2;
    g.vx = g.vy = 0.0f;
    // The expected speed is built up with the same float additions and the same limit, so the
    // values match to the last bit. The seventh tick would reach 2.1 and is held at 2.0, which
    // leaves two more ticks to show that it stays there.
    float expect = 0.0f;
    for (int tick = 0; tick < 9; ++tick) {
        MoveBall();
        expect = LimitSpeed(expect + 0.3f);
        EXPECT_EQ(g.vx, expect);
        EXPECT_EQ(g.vy, expect);
    }
    EXPECT_EQ(g.vx, 2.0f);
}

struct SnapCase {
    float in, out;
};

// floor as a 16-bit number, held at the ends of its range; NaN reads as
// the lowest, so a runaway ball can never index anything.
TEST(FloorToInt, FloorsAndHoldsAtTheEnds) {
    // Negative fractions go down, not toward zero: -0.25 gives -1. From 32768 upward the value no
    // longer fits 16 bits, and a bare cast of such a float would be undefined, so the ends hold.
    struct Case {
        float value;
        int16_t floored;
    } cases[] = {
        {0.0f, 0},           {-0.0f, 0},        {0.5f, 0},           {6.9999995f, 6},
        {7.0f, 7},           {100.5f, 100},     {-0.25f, -1},        {-1.0f, -1},
        {-1.5f, -2},         {32766.5f, 32766}, {32767.0f, 32767},   {32768.0f, 32767},
        {1e9f, 32767},       {INFINITY, 32767}, {-32767.5f, -32768}, {-32768.0f, -32768},
        {-32768.5f, -32768}, {-1e9f, -32768},   {-INFINITY, -32768}, {NAN, -32768},
    };
    for (const Case& c : cases) EXPECT_EQ(FloorToInt(c.value), c.floored) << c.value;
}

// Values near a half go to the lower tenth, whatever the sign: 0.65 becomes 0.6 and -0.35 becomes
// -0.4. As a float, -0.7f / 2 even lies slightly above -0.35 and still goes down.
TEST(SnapToTenth, RoundsDownNearHalves) {
    const SnapCase cases[] = {
        {1.3f / 2.0f, 0.6f}, {-0.7f / 2.0f, -0.4f}, {-2.4f, -2.4f}, {-0.8f, -0.8f},
        {1.0f, 1.0f},        {0.0f, 0.0f},          {0.44f, 0.4f},  {-1.96f, -2.0f},
    };
    for (const SnapCase& c : cases) EXPECT_EQ(SnapToTenth(c.in), c.out) << c.in;
}

// The ground code entered, the code left behind, and the speed and flags that ApplyEntryEffect
// must produce.
struct EffectCase {
    const char* name;
    int16_t code, previous;
    float vx, vy;
    float expectVx, expectVy;
    int16_t alive, completed;
};

// Code 1 looks at the previous code: coming from 6 it turns a fall of 2.0 into 0.6 sideways and
// 0.3 down, coming from 2 it changes nothing. Code 6 clears vx and adds 0.8 to vy, so 1.5 becomes
// 2.3, cut to 2.0, and -1.5 becomes -0.7. Code 7 halves and snaps: 1.3 gives 0.65, then 0.6.
const EffectCase EffectCases[] = {
    {"hole loses the ball", 0, 1, 0.4f, 0.0f, 0.4f, 0.0f, 0, 0},
    {"flat after steep ground", 1, 6, 0.0f, 2.0f, 0.6f, 0.3f, 1, 0},
    {"flat after other ground", 1, 2, 1.1f, -0.2f, 1.1f, -0.2f, 1, 0},
    {"slopes have no entry effect", 2, 1, 1.1f, -0.2f, 1.1f, -0.2f, 1, 0},
    {"exit", 4, 1, 0.4f, 0.4f, 0.4f, 0.4f, 1, 1},
    {"steep ground stops vx, adds 0.8, limited", 6, 1, 1.0f, 1.5f, 0.0f, 2.0f, 1, 0},
    {"steep ground from rising", 6, 1, -1.0f, -1.5f, 0.0f, -0.7f, 1, 0},
    {"slowing halves and snaps", 7, 1, 1.3f, -0.7f, 0.6f, -0.4f, 1, 0},
    {"codes 15..19 do nothing", 17, 1, 0.3f, 0.3f, 0.3f, 0.3f, 1, 0},
    {"negative codes do nothing", -1, 1, 0.3f, 0.3f, 0.3f, 0.3f, 1, 0},
};

TEST(EntryEffect, ChangesSpeedAndFlags) {
    for (const EffectCase& c : EffectCases) {
        SCOPED_TRACE(c.name);
        auto& g = GameState();
        g.GroundCode = c.code;
        g.PreviousGroundCode = c.previous;
        g.vx = c.vx;
        g.vy = c.vy;
        // Both flags are reset for each case, or a hole or an exit earlier in the list would show
        // up in the later ones.
        g.Alive = 1;
        g.RackCompleted = 0;
        ApplyEntryEffect();
        EXPECT_FLOAT_EQ(g.vx, c.expectVx);
        EXPECT_FLOAT_EQ(g.vy, c.expectVy);
        EXPECT_EQ(g.Alive, c.alive);
        EXPECT_EQ(g.RackCompleted, c.completed);
    }
}

// Argument 2 turns the speed round and doubles it: 1.2 gives -2.4, beyond the usual limit. The
// bounce itself does not cut it; the next MoveBall does, down to -2.0.
TEST(Bumper, ReflectsAtTwiceTheSpeedSnapped) {
    auto& g = GameState();
    g.vx = 1.2f;
    g.vy = 0.4f;
    BounceOffBumper(2);
    EXPECT_EQ(g.vx, -2.4f);
    EXPECT_EQ(g.vy, -0.8f);
    FillAccelerationTables();
    g.GroundCode = 5;
    MoveBall();
    EXPECT_EQ(g.vx, -2.0f);
    EXPECT_EQ(g.vy, -0.8f);
}

class PhysicsScreenTest : public GameTest {};

// With argument 1 the new speed does not come from the old one, so only its range and its tenths
// can be checked, over 50 bounces. A tenth is rarely exact in a float, hence the tolerance.
TEST_F(PhysicsScreenTest, BumperScatterStaysInRangeOnTenths) {
    auto& g = GameState();
    for (int i = 0; i < 50; ++i) {
        BounceOffBumper(1);
        for (float v : {g.vx, g.vy}) {
            EXPECT_GE(v, -2.0f);
            EXPECT_LE(v, 2.0f);
            EXPECT_NEAR(v * 10.0f, std::round(v * 10.0f), 1e-3);
        }
    }
}

struct JumpCase {
    const char* name;
    float x, y, vx, vy;
    float expectX, expectY;
};

// A jump takes 23 steps at the speed the ball had on entry, so vx 1 carries it from 100 to 123.
// Speed and ground code must come out as they went in.
TEST_F(PhysicsScreenTest, JumpMovesBySavedSpeedTimesSteps) {
    const JumpCase cases[] = {
        {"at rest hops and lands in place", 100.0f, 100.0f, 0.0f, 0.0f, 100.0f, 100.0f},
        {"vx 1 moves 23 pixels right", 100.0f, 100.0f, 1.0f, 0.0f, 123.0f, 100.0f},
        {"vx -1 moves 23 pixels left", 100.0f, 100.0f, -1.0f, 0.0f, 77.0f, 100.0f},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& g = GameState();
        PlaceBall(c.x, c.y);
        g.vx = c.vx;
        g.vy = c.vy;
        g.GroundCode = 9;
        Jump();
        EXPECT_NEAR(g.x, c.expectX, 1e-3);
        EXPECT_NEAR(g.y, c.expectY, 1e-3);
        EXPECT_EQ(g.vx, c.vx);
        EXPECT_EQ(g.vy, c.vy);
        EXPECT_EQ(g.GroundCode, 9);
        // The last pixel is left one step behind the landing point: after landing at 123 with vx 1
        // it is 122, so the landing pixel still counts as new.
        EXPECT_EQ(g.LastIX, FloorToInt(g.x - g.vx));
    }
}

TEST_F(PhysicsScreenTest, JumpNeverLeavesTheScreen) {
    // The two expected positions are not read in this test; only the limits below are checked.
    const JumpCase cases[] = {
        {"near the top", 100.0f, 12.0f, 0.0f, 0.0f, 0, 0},
        {"near the right edge", 310.0f, 100.0f, 2.0f, 0.0f, 0, 0},
        {"near the left edge", 8.0f, 100.0f, -2.0f, 0.0f, 0, 0},
        {"near the bottom", 100.0f, 196.0f, 0.0f, 2.0f, 0, 0},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& g = GameState();
        PlaceBall(c.x, c.y);
        g.vx = c.vx;
        g.vy = c.vy;
        Jump();
        // The ball's picture starts at (x - 3, y - 6), so these limits keep its top left corner
        // within 0..312 and 0..192.
        EXPECT_GE(g.x, 3.0f);
        EXPECT_LE(g.x - 3.0f, 312.0f);
        EXPECT_GE(g.y, 6.0f);
        EXPECT_LE(g.y - 6.0f, 192.0f);
    }
}

TEST_F(PhysicsScreenTest, NoLookupWhileThePixelStaysTheSame) {
    auto& g = GameState();
    SetGround(0, 0);  // entering any pixel of an empty block loses the ball
    PlaceBall(100.0f, 100.0f);
    g.GroundCode = 1;
    g.vx = 0.1f;
    g.vy = 0.0f;
    g.Alive = 1;
    g.TimeLeft = 311.0f;
    g.DelayCount = 0;
    // Steps are counted by repeating the float additions, since dividing 1 by 0.1 would mislead:
    // near 100 each step comes out slightly short of 0.1, so ten steps end just below 101 and only
    // the eleventh tick enters the next pixel.
    float x = 100.0f;
    int ticksInPixel = 0;
    while (std::floor(x + 0.1f) == 100.0f) {
        x += 0.1f;
        ++ticksInPixel;
    }
    for (int t = 0; t < ticksInPixel; ++t) {
        Tick();
        ASSERT_EQ(g.Alive, 1) << "tick " << t;
        EXPECT_EQ(g.GroundCode, 1);
        EXPECT_EQ(g.LastIX, 100);
    }
    const size_t tonesBefore = SoundLog().size();
    Tick();
    EXPECT_EQ(g.Alive, 0);
    EXPECT_EQ(g.GroundCode, 0);
    EXPECT_EQ(g.LastIX, 101);
    EXPECT_GT(SoundLog().size(), tonesBefore);
}

struct PadEntryCase {
    const char* name;
    const char* key;
    int16_t expectCheckpointX;
    float expectTime;
};

// In one tick the ball goes from 77.8 to 78.2, a new pixel of block 1, which covers columns 77 to
// 83. The checkpoint takes the time already counted down, 300 - 0.4 = 299.6. With "?" in the same
// tick the pixel is still entered, yet no checkpoint may remain.
TEST_F(PhysicsScreenTest, PadPixelIsTheCheckpointUnlessTheBallIsGivenUp) {
    const PadEntryCase cases[] = {
        {"rolling onto the next pad pixel", "", 78, 299.6f},
        {"given up in the same tick", "?", 0, 0.0f},
    };
    for (const PadEntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& g = GameState();
        ClearRackGrid();
        WriteCell(10, 5, 11);
        WriteCell(11, 5, 1);
        SetGround(1, 1);
        PlaceBall(77.8f, 41.0f);  // on block 1, a step before its next pixel
        g.GroundCode = 1;
        g.vx = 0.4f;
        g.vy = 0.0f;
        g.Alive = 1;
        g.TimeLeft = 300.0f;
        g.DelayCount = 0;
        // Without this the second case would start with the checkpoint made by the first.
        ForgetCheckpoint();
        TickAfterKeyRead(c.key);
        EXPECT_EQ(g.LastIX, 78) << "the ball entered a new pixel of the pad";
        EXPECT_EQ(g.Checkpoint.x, c.expectCheckpointX);
        EXPECT_EQ(g.Checkpoint.time, c.expectTime);
    }
}

TEST_F(PhysicsScreenTest, PositionsOffTheScreenReadAsBlockZero) {
    auto& g = GameState();
    SetGround(0, 4);  // block 0 as an exit, so its lookup is visible
    // Every cell holds 2, so a block of 0 can only come from the bounds check. The last position,
    // (316, 197), falls in column 45 and row 28, one past the last cell on both axes.
    RackGrid().Cells.fill(2);
    const float positions[][2] = {{-1.0f, 50.0f},  {320.5f, 50.0f},     {50.0f, -0.5f},
                                  {50.0f, 200.0f}, {-5000.0f, 9000.0f}, {316.0f, 197.0f}};
    for (const auto& p : positions) {
        PlaceBall(p[0], p[1]);
        g.LastIX = static_cast<int16_t>(g.LastIX + 1);  // force an entry
        g.RackCompleted = 0;
        EnterPixel();
        EXPECT_EQ(g.CurrentBlock, 0) << p[0] << "," << p[1];
        EXPECT_EQ(g.GroundCode, 4);
        EXPECT_EQ(g.RackCompleted, 1);
    }
}

}  // namespace
