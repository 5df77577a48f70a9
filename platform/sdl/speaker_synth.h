// The speaker's voice: turns the queue of tones into samples of a band-limited
// square wave. A plain function of its state, so it renders without a device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace platform::sdl {

struct SpeakerTone {
    double frequency = 0;     // Hz; 0 (or a pitch no sample rate can carry) is silence
    double soundSeconds = 0;  // how long it sounds
    double totalSeconds = 0;  // sound plus the silence after it
};

// A queued tone measured in samples, fixed when it is queued so that a run of
// tones adds up to its exact length however the lengths round.
struct ScheduledTone {
    double frequency = 0;
    int64_t soundSamples = 0;
    int64_t totalSamples = 0;
};

struct SpeakerState {
    int sampleRate = 48000;
    float volume = 0.25f;
    std::deque<ScheduledTone> queue;
    int64_t played = 0;  // samples of the front tone already rendered
    // Length of the run of tones since the queue was last empty, for exact
    // sample boundaries.
    double runSeconds = 0;
    int64_t runSamples = 0;
};

// Appends a tone; an empty queue starts a new run at the next rendered sample.
void QueueSpeakerTone(SpeakerState& state, const SpeakerTone& tone);

// Fills `out` with the next samples (silence once the queue has played).
void RenderSpeaker(SpeakerState& state, float* out, size_t count);

// Samples still to play in the queue.
int64_t QueuedSamples(const SpeakerState& state);

// Renders a whole list of tones from an empty queue, to its end.
std::vector<float> RenderTones(const std::vector<SpeakerTone>& tones, int sampleRate);

}  // namespace platform::sdl
