/*
 * Advances the ball by one tick and applies what the ground does to it. The ground code found on
 * entering a pixel stays in the game state and drives the acceleration of the following ticks,
 * until another pixel is entered. Entry effects report their outcome through the flags Alive,
 * RackCompleted and GameWon rather than by a return value. The order key, move, time, pixel entry,
 * time-out test matters, since each step reads what the earlier ones left.
 */
#include "game/play/physics.h"

#include <cmath>

#include "game/output/ball_drawing.h"
#include "game/output/sound_events.h"
#include "game/output/trace.h"
#include "game/play/game_keys.h"
#include "game/play/jump.h"
#include "game/play/pickups.h"
#include "game/play/scoring.h"
#include "game/rules/ball_position.h"
#include "game/rules/ground_table.h"
#include "game/rules/pacing.h"
#include "game/rules/rack_grid.h"
#include "game/state/game_state.h"
#include "library/screen/dialog_box.h"
#include "platform/keyboard/keyboard.h"
#include "platform/random/random.h"
#include "platform/trace/trace.h"

using library::MessageBox;

namespace game {

namespace {
// A full time of 311 lasts 777 ticks; the 778th takes it below 0.
constexpr float TimePerTick = 0.4f;
// One step below the single nearest to 0.05 (bits 0x3D4CCCCC), so that halves
// snap down.
constexpr float SnapOffset = 0x1.999998p-5f;
}  // namespace

float LimitSpeed(float v) {
    if (v > SpeedLimit) v = SpeedLimit;
    if (v < -SpeedLimit) v = -SpeedLimit;
    return v;
}

float SnapToTenth(float v) {
    return std::floor(v * 10.0f + SnapOffset) / 10.0f;
}

void MoveBall() {
    auto& g = GameState();
    // The limit is applied before the move, so no tick moves the ball more than 2 pixels along an
    // axis, even after a bumper has left a higher speed.
    g.vx = LimitSpeed(g.vx + AccelXOf(g.GroundCode));
    g.vy = LimitSpeed(g.vy + AccelYOf(g.GroundCode));
    g.x = g.x + g.vx;
    g.y = g.y + g.vy;
}

void CountDownTime() {
    auto& g = GameState();
    g.TimeLeft = g.TimeLeft - TimePerTick;
    EraseTimeBarPixel();
}

namespace {
// Inline in the tick: it asks every time.
inline bool BallLeftItsPixel() {
    const auto& g = GameState();
    return FloorToInt(g.x) != g.LastIX || FloorToInt(g.y) != g.LastIY;
}
}  // namespace

bool EnteredNewPixel() {
    return BallLeftItsPixel();
}

// Col, Row, Dx and Dy must match the ball's new position by the time the block is read.
void EnterPixel() {
    auto& g = GameState();
    RedrawBall();
    PlayRollingTick();
    g.CurrentBlock = ReadCell(g.Col, g.Row);
    // A ball given up by this tick's key takes no checkpoint, so that its next
    // life starts from the start block with full time.
    if (g.Alive != 0 && (g.CurrentBlock == BlockPadRight || g.CurrentBlock == BlockPadLeft))
        TakeCheckpoint();
    // Kept before the lookup overwrites it, because the flat ground's effect depends on having
    // come from steep ground.
    g.PreviousGroundCode = g.GroundCode;
    g.GroundCode = GroundCodeAt(g.CurrentBlock, static_cast<int>(g.Dx), static_cast<int>(g.Dy));
    ApplyEntryEffect();
    // Taken after the effect, since a jump moves the ball: its landing pixel then counts as
    // already entered.
    g.LastIX = FloorToInt(g.x);
    g.LastIY = FloorToInt(g.y);
}

void Bumper() {
    PlayBumper();
    BounceOffBumper(RandomInteger(2));
}

void BounceOffBumper(int16_t draw) {
    auto& g = GameState();
    if (draw == 1) {
        g.vx = platform::Rnd() * 4.0f - 2.0f;
        g.vy = platform::Rnd() * 4.0f - 2.0f;
    } else {
        // A vx of 1.5 becomes -3.0 here, and the next MoveBall cuts it to -2.0 before it moves the
        // ball.
        g.vx = -g.vx * 2.0f;
        g.vy = -g.vy * 2.0f;
    }
    g.vx = SnapToTenth(g.vx);
    g.vy = SnapToTenth(g.vy);
}

void ApplyEntryEffect() {
    auto& g = GameState();
    const int16_t code = g.GroundCode;
    // A code outside the known range ends the rack through the same flag as the exit.
    if (code >= GroundFirstBad) {
        MessageBox("Fatal Error!  Bad Ground bit", 12);
        g.RackCompleted = 1;
        return;
    }
    switch (code) {
        case GroundHole:
            g.Alive = 0;
            break;
        case GroundFlat:
            if (g.PreviousGroundCode == GroundSteep) {
                // Leaving a steep slope replaces the falling speed with a fixed gentle roll to the
                // right and down.
                g.vx = 0.6f;
                g.vy = 0.3f;
            }
            break;
        case GroundExit:
            g.RackCompleted = 1;
            break;
        case GroundBumper:
            Bumper();
            break;
        case GroundSteep:
            // Sideways motion stops at once; MoveBall then adds the code's own 0.8 downwards in
            // every tick.
            g.vx = 0.0f;
            g.vy = LimitSpeed(g.vy + 0.8f);
            break;
        case GroundSlowing:
            g.vx = SnapToTenth(g.vx / 2.0f);
            g.vy = SnapToTenth(g.vy / 2.0f);
            break;
        case GroundGoal:
            MessageBox("You made it!  Well Done!  See if you can get a better score next time.....",
                       13);
            g.GameWon = 1;
            g.Alive = 0;
            break;
        case GroundJump:
            Jump();
            break;
        case GroundPickup:
            Pickup();
            break;
        default:
            break;
    }
}

namespace {
// The tick itself, inlined into both entries so that the key poll's tick
// costs no call of its own.
[[gnu::always_inline]] inline void TickWith(const std::string& key) {
    auto& g = GameState();
    ++g.TickCount;
    if (!key.empty()) HandleKey(key);
    MoveBall();
    CountDownTime();
    // Within one pixel the ground code stays and no effect repeats, so a bumper acts once per
    // entry.
    if (BallLeftItsPixel()) EnterPixel();
    if (g.TimeLeft < 0.0f) g.Alive = 0;
    if (platform::TraceEnabled()) TraceTick(key);
    TickPause();
}

}  // namespace

void TickAfterKeyRead(const std::string& key) {
    TickWith(key);
}

void Tick() {
    TickWith(platform::InKey());
}

}  // namespace game
