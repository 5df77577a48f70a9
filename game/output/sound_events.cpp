#include "game/output/sound_events.h"

#include "game/state/game_state.h"
#include "platform/numbers/numbers.h"
#include "platform/speaker/speaker.h"

namespace game {

// The start-of-life and completion runs play their tones back to back: a gap
// of well under a millisecond between them could not be heard.

bool SoundOn() {
    return GameState().SoundSetting != 0 && DrawingState().Output != 0;
}

void PlayGameTone(double frequency, double ticks) {
    if (SoundOn()) platform::PlayTone(frequency, ticks);
}

void PlayGameMusic(const std::string& music) {
    if (SoundOn()) platform::PlayMusic(music);
}

void PlayRollingTick() {
    PlayGameTone(37, 0.03);
}

void PlayBumper() {
    PlayGameTone(90, 1);
}

void PlayJumpStep(int16_t note) {
    if (SoundOn()) platform::PlayMusic("MB L64 N" + platform::NumberText(note));
}

void PlayPickupCollected() {
    PlayGameTone(400, 0.1);
    PlayGameTone(800, 0.1);
}

void PlayThousandPointTune() {
    PlayGameMusic("O3L32A<AN0>A<AN0>A<AN0>A<AN0>A<A");
}

void PlayStartOfLife() {
    if (!SoundOn()) return;
    for (int i = 1; i <= 41; i += 10) platform::PlayTone(1600 - 30 * i, 0.1);
    platform::PlayTone(10000, 1);
}

void PlayParticleTone(int particle) {
    PlayGameTone(10 * particle + 37, 0.1);
}

void PlayRackCompleted() {
    if (!SoundOn()) return;
    for (int k = 50; k >= 1; --k) platform::PlayTone(600 - 10 * k, 0.1);
}

}  // namespace game
