// The speaker's voice: turns the queue of tones into samples of a band-limited
// square wave. A plain function of its state, so it renders without a device,
// for the window's sound device and the browser's Web Audio alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace platform::synth {

struct SpeakerTone {
    double frequency = 0;     // Hz; 0 (or a pitch no sample rate can carry) is silence
    double soundSeconds = 0;  // how long it sounds
    double totalSeconds = 0;  // sound plus the silence after it
};

// A queued tone placed on the sample clock, in samples since rendering began.
struct ScheduledTone {
    double frequency = 0;
    int64_t startSample = 0;
    int64_t soundSamples = 0;
    int64_t totalSamples = 0;
};

struct SpeakerState {
    int sampleRate = 48000;
    float volume = 0.25f;
    // How far the sound runs behind the program. The device renders a buffer
    // ahead at a time; a program that queues its tones one by one, each when
    // the one before has ended, must find the next one still to come, or every
    // note would be followed by a gap.
    double leadSeconds = 0;
    // A program that waits for each tone to end wakes a little late; that much
    // lateness is taken as "right after", so its notes follow without a gap.
    // The browser's timers wake later than a desktop's sleep.
    double wakeSlackSeconds = 0.002;
    std::deque<ScheduledTone> queue;
    int64_t rendered = 0;  // samples rendered so far
    // The program's time that the sample `anchorSample` stands for.
    double anchorTime = 0;
    int64_t anchorSample = 0;
    double queueEndTime = 0;  // program time at which the last queued tone ends
};

// Appends a tone that the program hands over at its time `now` (seconds). It
// starts when the tones before it have ended, or at `now` if that is later.
void QueueSpeakerTone(SpeakerState& state, const SpeakerTone& tone, double now);

// Fills `out` with the next samples (silence where no tone sounds).
void RenderSpeaker(SpeakerState& state, float* out, size_t count);

// Samples from the next one to render to the end of the last queued tone.
int64_t QueuedSamples(const SpeakerState& state);

// Renders a list of tones handed over all at once, to the end of the last.
std::vector<float> RenderTones(const std::vector<SpeakerTone>& tones, int sampleRate);

}  // namespace platform::synth
