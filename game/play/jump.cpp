/*
 * Runs a whole hop inside one call: each step plays a note, moves the ball, redraws it if its
 * pixel changed and pauses. No key, clock or ground lookup takes part until it returns. The ball's
 * speed is borrowed for the arc and given back at the end.
 */
#include "game/play/jump.h"

#include <cstdint>

#include "game/output/ball_drawing.h"
#include "game/output/sound_events.h"
#include "game/rules/ball_position.h"
#include "game/rules/pacing.h"
#include "game/state/game_state.h"

namespace game {

namespace {
int Sign(int v) {
    return (v > 0) - (v < 0);
}

// True when the ball's picture would reach past an edge of the screen.
bool OffScreen(float x, float y) {
    const ImageSetHeader& blocks = GameAssets().BlockHeader;
    const float w = static_cast<float>(blocks.width);
    const float h = static_cast<float>(blocks.height);
    return x < 3.0f || x - 3.0f > 319.0f - w || y < 6.0f || y - 6.0f > 199.0f - h;
}
}  // namespace

void Jump() {
    auto& g = GameState();
    const float savedVx = g.vx;
    const float savedVy = g.vy;
    // The arc closes on itself: 23 steps of -3 make -69, and the growing 0.25 adds 0.25 x 276 =
    // 69. Only the ball's own speed carries it on.
    g.vy = g.vy - 3.0f;
    int16_t note = 20;
    for (int step = 1; step <= JumpSteps; ++step) {
        // Rises from 20 to 53 by step 11, holds at step 12, then falls back to 20.
        note = static_cast<int16_t>(note + 3 * Sign(12 - step));
        PlayJumpStep(note);
        g.LastIX = FloorToInt(g.x);
        g.LastIY = FloorToInt(g.y);
        g.vy = g.vy + 0.25f;
        g.x = g.x + g.vx;
        g.y = g.y + g.vy;
        if (OffScreen(g.x, g.y)) {
            // A step off the screen is undone to the whole pixel before it, while the speed runs
            // on.
            g.x = g.LastIX;
            g.y = g.LastIY;
        }
        if (FloorToInt(g.x) != g.LastIX || FloorToInt(g.y) != g.LastIY) {
            EraseBall();
            DrawBall();
        }
        TickPause();
    }
    g.vx = savedVx;
    g.vy = savedVy;
}

}  // namespace game
