/*
 * Shows the loss of a ball: its picture is overlaid with the lost-ball one and wiped, then
 * particles fly from its place. LostBallSequence drives the particles held in the drawing state,
 * which take their starting place and speed from the ball in the game state. Each step saves
 * pixels, draws, moves, pauses and restores, and that order is what leaves the rack picture
 * intact.
 */
#include "game/play/explosion.h"

#include <array>
#include <cmath>

#include "game/output/ball_drawing.h"
#include "game/output/sound_events.h"
#include "game/rules/ball_position.h"
#include "game/rules/ground_table.h"
#include "game/rules/pacing.h"
#include "game/state/game_state.h"
#include "library/screen/display.h"
#include "library/screen/push_buttons.h"
#include "platform/numbers/numbers.h"
#include "platform/random/random.h"
#include "platform/screen/screen.h"

using library::Display;
using library::WaitSeconds;

namespace game {

namespace {
constexpr float ParticleGravity = 0.2f;
constexpr float ParticleFallLimit = 9.8f;

int16_t RoundToInt(float v) {
    return static_cast<int16_t>(platform::RoundHalfEven(v));
}

void SetUpParticles() {
    const auto& g = GameState();
    const int ex = FloorToInt(g.x) - 3;
    const int ey = FloorToInt(g.y) - 6;
    const int16_t colours = ParticleColourCount(GameAssets().GraphicsMode);
    for (int i = 1; i <= ParticleCount; ++i) {
        Particle& p = DrawingState().Particles[static_cast<size_t>(i - 1)];
        // With Rnd running from 0 up to 1, this adds between -1 and 1 to the ball's own speed, so
        // the cloud drifts on the way the ball was going.
        p.vx = platform::Rnd() * 2.0f - 1.0f + g.vx;
        p.vy = platform::Rnd() * 2.0f - 1.0f + g.vy;
        p.x = static_cast<int16_t>(ex + static_cast<int>(std::floor(platform::Rnd() * 15.0f)));
        p.y = static_cast<int16_t>(ey + static_cast<int>(std::floor(platform::Rnd() * 7.0f)));
        p.colour = RandomInteger(colours);
        PlayParticleTone(i);
    }
}

void MoveParticle(Particle& p) {
    // Keeps the place where the particle is drawn now, because the caller restores that pixel only
    // after this move.
    p.previousX = p.x;
    p.previousY = p.y;
    p.x = RoundToInt(static_cast<float>(p.x) + p.vx);
    p.y = RoundToInt(static_cast<float>(p.y) + p.vy);
    // Comes after the move, so it counts from the next step: a particle with vy 0 stays level
    // once, then moves by 0.2, then 0.4, before rounding.
    p.vy = p.vy + ParticleGravity;
    if (p.vy > ParticleFallLimit) p.vy = ParticleFallLimit;
    if (p.x < 1) p.x = 1;
    if (p.y < 1) p.y = 1;
    if (p.x > 318) p.x = 318;
    if (p.y > 198) p.y = 198;
}
}  // namespace

int16_t ParticleColourCount(int16_t graphicsMode) {
    switch (graphicsMode) {
        case 1:
            return 3;
        case 7:
            return 15;
        case 5:
            return 255;
        default:
            // Modes the game never chooses: every colour but black.
            return Display().MaxColour > 0 ? Display().MaxColour : 1;
    }
}

void LostBallSequence() {
    auto& d = DrawingState();
    PutBlockPicture(PictureBallMask, d.DrawnX, d.DrawnY, platform::PutAction::And);
    PutBlockPicture(PictureLostBall, d.DrawnX, d.DrawnY, platform::PutAction::Or);
    WaitSeconds(0.01f);
    // Sets DrawnX to 0, so it must follow the two pictures above, which are placed by it.
    EraseBall();
    SetUpParticles();
    for (int step = 1; step <= ExplosionSteps; ++step) {
        // All pixels are saved before one is drawn; otherwise two particles on the same pixel
        // would save each other's colour and leave a dot behind.
        for (Particle& p : d.Particles)
            p.savedColour = static_cast<int16_t>(platform::GetPixel(p.x, p.y));
        for (Particle& p : d.Particles) platform::SetPixel(p.x, p.y, p.colour);
        for (Particle& p : d.Particles) MoveParticle(p);
        TickPause();
        for (Particle& p : d.Particles) platform::SetPixel(p.previousX, p.previousY, p.savedColour);
    }
    GameState().Alive = 0;
}

}  // namespace game
