// Every sound of the game, each played only while SoundSetting is non-zero and
// the tick's output is on (DrawingState().Output).
#pragma once

#include <cstdint>
#include <string>

namespace game {

bool SoundOn();
void PlayGameTone(double frequency, double ticks);
void PlayGameMusic(const std::string& music);

void PlayRollingTick();
void PlayBumper();
void PlayJumpStep(int16_t note);
void PlayPickupCollected();
void PlayThousandPointTune();
void PlayStartOfLife();
void PlayParticleTone(int particle);  // particle 1..20
void PlayRackCompleted();

// Reward strings and the stock keys' strings.
inline constexpr const char* TuneStockBUp = "MB L64 O4 A O3 A O2 A O1 a";
inline constexpr const char* TuneStockAUp = "MB L64 O1 A O2 A O3 A O4 a";
inline constexpr const char* TuneLifeUp = "MB L64 O6 A O5 A O6 A O5 A O1 A";
inline constexpr const char* TunePoints = "MB L64 O3 A O5 A O6 A O5 A O1 A";
inline constexpr const char* TuneStockAKey = "MB L64 O2 D";
inline constexpr const char* TuneStockBKey = "MB L64 O5 A";

}  // namespace game
