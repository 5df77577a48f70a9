// The speaker: tones and music strings on one queue.
#pragma once

#include <string>

namespace platform {

// One tone queue, foreground (the caller waits until the queue has played) or
// background (the caller goes on at once). Durations in clock ticks (1/18.2 s).
void PlayTone(double frequency, double ticks);
// Music strings: A-G with # + -, O, > <, L, N (N0 a rest), T, MB, MF, P and
// dots; blanks ignored, either case; state kept from string to string.
void PlayMusic(const std::string& music);
void Bell();

}  // namespace platform
