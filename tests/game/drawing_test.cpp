// The playfield as drawn: blocks, blank cells, the ball over its saved
// background, XOR pairs, the time bar, the status line and the explosion.
#include <gtest/gtest.h>

#include "game/output/ball_drawing.h"
#include "game/play/explosion.h"
#include "game/play/physics.h"
#include "game/rules/rack_grid.h"
#include "game/state/game_state.h"
#include "game_fixture.h"
#include "platform/screen/screen.h"

using namespace game;

namespace {

// The fixture's block set paints picture n in colour n (the mask, 14, in 0).
class DrawingTest : public GameTest {};

struct CellCase {
    int col, row;
    int16_t value;
    int expectColour;
};

TEST_F(DrawingTest, RackCellsAndTheirPictures) {
    const CellCase cases[] = {
        {1, 1, 2, 2},      {43, 26, 40, 40},   {10, 10, 14, 142}, {11, 10, 0, 142},
        {12, 10, -3, 142}, {13, 10, 141, 141}, {0, 5, 2, 0},      {44, 5, 2, 0},
        {5, 0, 2, 0},      {5, 27, 2, 0},
    };
    ClearRackGrid();
    for (const CellCase& c : cases) WriteCell(c.col, c.row, c.value);
    GameState().TimeLeft = 311.0f;
    DrawRack();
    for (const CellCase& c : cases) {
        // The middle pixel of the block, clear of the time bar and status line.
        EXPECT_EQ(Pixel(7 * c.col + 3, 7 * c.row + 3), c.expectColour)
            << "cell " << c.col << "," << c.row;
    }
}

TEST_F(DrawingTest, TimeBarShortensOnePixelPerWholeUnit) {
    auto& g = GameState();
    g.TimeLeft = 311.0f;
    ClearRackGrid();
    DrawRack();
    EXPECT_EQ(Pixel(3, 2), 0);
    EXPECT_EQ(Pixel(4, 2), 1);
    EXPECT_EQ(Pixel(314, 2), 1);
    EXPECT_EQ(Pixel(315, 2), 0);
    for (int tick = 0; tick < 3; ++tick) CountDownTime();
    EXPECT_EQ(Pixel(314, 2), 0);
    EXPECT_EQ(Pixel(313, 2), 0);
    EXPECT_EQ(Pixel(312, 2), 1);
}

TEST_F(DrawingTest, BallIsMaskedOverItsBackgroundAndErasedOnce) {
    ClearRackGrid();
    for (int col = 1; col <= 43; ++col) WriteCell(col, 5, 2);
    GameState().TimeLeft = 311.0f;
    DrawRack();
    const std::vector<uint8_t> before = Screen();
    PlaceBall(50.0f, 41.0f);
    DrawBall();
    EXPECT_EQ(DrawingState().DrawnX, 47);
    EXPECT_EQ(DrawingState().DrawnY, 35);
    EXPECT_EQ(Pixel(47, 35), 93);
    EXPECT_EQ(Pixel(53, 41), 93);
    EXPECT_EQ(Pixel(54, 41), 2);
    EXPECT_EQ(GameState().Col, 7);
    EXPECT_EQ(GameState().Dx, 1.0f);
    EraseBall();
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(DrawingState().DrawnX, 0);
    platform::SetPixel(50, 38, 7);
    EraseBall();  // a second erase must not put the old background back
    EXPECT_EQ(Pixel(50, 38), 7);
}

TEST_F(DrawingTest, ReplacingAPairTogglesItsPictures) {
    ClearRackGrid();
    WriteCell(10, 5, 11);
    WriteCell(11, 5, 1);
    GameState().TimeLeft = 311.0f;
    DrawRack();
    ReplacePairOnScreen(10, 5);
    EXPECT_EQ(Pixel(73, 38), 0);
    EXPECT_EQ(Pixel(80, 38), 0);
    WriteCell(10, 5, 23);
    WriteCell(11, 5, 24);
    ReplacePairOnScreen(10, 5);
    EXPECT_EQ(Pixel(73, 38), 23);
    EXPECT_EQ(Pixel(80, 38), 24);
}

TEST_F(DrawingTest, StatusItemsAtTheirPlaces) {
    auto& g = GameState();
    g.StockA = 12;
    g.StockB = 3;
    g.Lives = 99;
    g.Score = 0;
    g.TimeLeft = 311.0f;
    ClearRackGrid();
    DrawRack();
    // The fixture's glyphs are 8 x 8 squares in colour 15.
    const int starts[] = {0, 52, 104, 156};
    for (int x : starts) {
        EXPECT_EQ(Pixel(x, 187), 15) << x;
        EXPECT_EQ(Pixel(x, 190), 15) << x;
        EXPECT_EQ(Pixel(x - 1, 190), 0) << x;
    }
    EXPECT_EQ(Pixel(156 + 7 * 8 - 1, 194), 15) << "SCORE 0 is seven glyphs";
    EXPECT_EQ(Pixel(156 + 7 * 8, 194), 0);
}

TEST_F(DrawingTest, ExplosionRestoresEveryPixelAndStaysInBounds) {
    auto& g = GameState();
    ClearRackGrid();
    for (int col = 1; col <= 43; ++col) WriteCell(col, 3, static_cast<int16_t>(col));
    g.TimeLeft = 311.0f;
    DrawRack();
    const std::vector<uint8_t> clean = Screen();
    const float starts[][4] = {
        {50.0f, 27.0f, 0.0f, 0.0f}, {4.0f, 7.0f, -2.0f, -2.0f}, {316.0f, 198.0f, 2.0f, 2.0f}};
    for (const auto& s : starts) {
        PlaceBall(s[0], s[1]);
        g.vx = s[2];
        g.vy = s[3];
        DrawBall();
        g.Alive = 1;
        LostBallSequence();
        EXPECT_EQ(g.Alive, 0);
        EXPECT_EQ(Screen(), clean) << s[0] << "," << s[1];
        for (const Particle& p : DrawingState().Particles) {
            EXPECT_GE(p.x, 1);
            EXPECT_LE(p.x, 318);
            EXPECT_GE(p.y, 1);
            EXPECT_LE(p.y, 198);
            EXPECT_GE(p.colour, 1);
            EXPECT_LE(p.colour, 255);
        }
    }
}

// A run that only needs the rules leaves the screen alone: every playfield
// routine, and ticks that spend a stock on a pad and roll the ball on, while
// the ball still finds the block it stands on.
TEST_F(DrawingTest, WithDrawingOffNothingIsDrawnAndTheBallStillFindsItsBlock) {
    auto& g = GameState();
    ClearRackGrid();
    for (int col = 1; col <= 43; ++col) WriteCell(col, 5, 2);
    WriteCell(10, 5, 11);
    WriteCell(11, 5, 1);
    g.TimeLeft = 311.0f;
    g.StockA = 3;
    g.SoundSetting = 0;
    DrawRack();
    const std::vector<uint8_t> before = Screen();

    DrawingState().Output = 0;
    DrawRack();
    DrawTimeBar();
    DrawStatusCounters();
    DrawScore();
    ReplacePairOnScreen(10, 5);
    PlaceBall(50.0f, 41.0f);
    DrawBall();
    EXPECT_EQ(GameState().Col, 7);
    EXPECT_EQ(GameState().Dx, 1.0f);
    EXPECT_EQ(DrawingState().DrawnX, 0) << "no ball on the screen";
    EraseBall();
    PlaceBall(76.0f, 41.0f);
    g.Alive = 1;
    g.vx = 1.0f;
    for (int tick = 0; tick < 4; ++tick) TickAfterKeyRead(tick == 0 ? " " : "");
    EXPECT_EQ(ReadCell(10, 5), 23) << "the stock was spent on the pad";
    EXPECT_EQ(g.StockA, 2);
    EXPECT_EQ(g.Col, 11);
    EXPECT_EQ(Screen(), before);

    DrawingState().Output = 1;
    DrawBall();
    EXPECT_NE(Screen(), before) << "drawing on again";
}

TEST(Explosion, ColourCountPerMode) {
    EXPECT_EQ(ParticleColourCount(1), 3);
    EXPECT_EQ(ParticleColourCount(7), 15);
    EXPECT_EQ(ParticleColourCount(5), 255);
}

}  // namespace
