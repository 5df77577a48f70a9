/*
 * Changes block pairs in the rack while the ball stands on or beside them. A collected pickup
 * turns into a pad pair and pays a random reward; a pad pair can in turn be converted by spending
 * a stock. Both paths take the ball off the screen first, alter grid and screen together, and draw
 * the ball again last.
 */
#include "game/play/pickups.h"

#include <array>

#include "game/output/ball_drawing.h"
#include "game/output/sound_events.h"
#include "game/play/scoring.h"
#include "game/rules/ground_table.h"
#include "game/rules/rack_grid.h"
#include "game/state/game_state.h"

namespace game {

namespace {
constexpr int32_t PickupPoints = 300;

// What sets the two stocks apart: the tune of the key press, the two blocks that replace the pad
// pair, and the tune of a successful conversion.
struct StockRule {
    const char* keyTune;
    int16_t left, right;
    const char* successTune;
};
constexpr StockRule StockARule{TuneStockAKey, 23, 24, TuneStockAUp};
constexpr StockRule StockBRule{TuneStockBKey, 27, 28, TuneStockBUp};

// Accepts the two pad blocks in either order, 11 then 1 or 1 then 11.
bool PadPairOf(int16_t a, int16_t b) {
    return (a == BlockPadLeft && b == BlockPadRight) || (a == BlockPadRight && b == BlockPadLeft);
}

void ReplacePair(int left, int row, int16_t first, int16_t second) {
    // The grid still holds the old blocks at this call and the new ones at the second, so the
    // writes must stay between the two.
    ReplacePairOnScreen(left, row);
    WriteCell(left, row, first);
    WriteCell(left + 1, row, second);
    ReplacePairOnScreen(left, row);
}
}  // namespace

void HandOutReward(int16_t draw) {
    struct Reward {
        int16_t GameStateRecord::*counter;  // nullptr: the points reward
        const char* tune;
    };
    static constexpr std::array<Reward, 4> Rewards{{
        {&GameStateRecord::StockB, TuneStockBUp},
        {&GameStateRecord::StockA, TuneStockAUp},
        {&GameStateRecord::Lives, TuneLifeUp},
        {nullptr, TunePoints},
    }};
    auto& g = GameState();
    // Draw 1 picks the first entry; 4 and any number outside 1..4 pick the points.
    const Reward& reward = Rewards[static_cast<size_t>(draw >= 1 && draw <= 4 ? draw - 1 : 3)];
    if (reward.counter) {
        // A counter already at its limit stays there, though the tune still plays.
        RaiseCounter(g.*reward.counter);
        DrawStatusCounters();
    } else {
        AddPoints(PickupPoints);
    }
    PlayGameMusic(reward.tune);
}

void Pickup() {
    auto& g = GameState();
    EraseBall();
    if (g.CurrentBlock != BlockPickupLeft && g.CurrentBlock != BlockPickupRight) {
        DrawBall();
        return;
    }
    // The ball may have entered by either half; from the right half the pair begins one column
    // back.
    const int left = g.CurrentBlock == BlockPickupLeft ? g.Col : g.Col - 1;
    ReplacePairOnScreen(left, g.Row);
    PlayPickupCollected();
    WriteCell(left, g.Row, BlockPadLeft);
    WriteCell(left + 1, g.Row, BlockPadRight);
    ReplacePairOnScreen(left, g.Row);
    HandOutReward(RandomInteger(4));
    DrawBall();
}

bool IsPadPair(int col, int row) {
    return PadPairOf(ReadCell(col, row), ReadCell(col + 1, row));
}

bool FindPadPair(int col, int row, int& left, int& pairRow) {
    if (IsPadPair(col, row)) {
        left = col;
        pairRow = row;
        return true;
    }
    // Searches column by column from the left, each from top to bottom, and the first hit wins.
    // With the ball on (10, 5), cell (9, 4) is tried before (9, 5).
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            const int c = col + i;
            const int r = row + j;
            // A pair must end by column 43; anything further right counts as empty.
            const int16_t right = c + 1 > 43 ? int16_t{0} : ReadCell(c + 1, r);
            if (PadPairOf(ReadCell(c, r), right)) {
                left = c;
                pairRow = r;
                return true;
            }
        }
    }
    return false;
}

void SpendStock(Stock stock) {
    auto& g = GameState();
    const StockRule& rule = stock == Stock::A ? StockARule : StockBRule;
    // A reference, so the decrement below reaches the game state itself.
    int16_t& count = stock == Stock::A ? g.StockA : g.StockB;
    PlayGameMusic(rule.keyTune);
    if (count < 1) return;
    EraseBall();
    int left = 0;
    int pairRow = 0;
    // A pair whose left cell is in column 0 is refused. When nothing is converted the stock is not
    // charged.
    if (FindPadPair(g.Col, g.Row, left, pairRow) && left > 0) {
        ReplacePair(left, pairRow, rule.left, rule.right);
        --count;
        DrawStatusCounters();
        PlayGameMusic(rule.successTune);
    }
    DrawBall();
}

}  // namespace game
