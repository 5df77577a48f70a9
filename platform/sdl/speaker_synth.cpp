#include "platform/sdl/speaker_synth.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Harmonics stop short of the Nyquist frequency, and above what ears hear: a
// square wave built only from what the sample rate can carry has no aliases.
double HarmonicCeiling(int sampleRate) { return std::min(0.45 * sampleRate, 20000.0); }

// Edges of each note are eased in and out over this long, so notes never click.
constexpr double RampSeconds = 0.001;

// A square wave of amplitude 1 as the sum of its odd harmonics below the
// ceiling: (4 / pi) * sum of sin(k * angle) / k. The sines of the odd
// multiples come from the recurrence sin((k + 2) a) = 2 cos(2 a) sin(k a) -
// sin((k - 2) a), so a sample costs one sine, one cosine and a multiply-add
// per harmonic.
double SquareSample(double angle, int harmonics) {
    double sinK = std::sin(angle);
    double sinPrevious = -sinK;  // sin(-angle)
    double twiceCos2 = 2.0 * std::cos(2.0 * angle);
    double sum = 0;
    for (int h = 0; h < harmonics; ++h) {
        int k = 2 * h + 1;
        sum += sinK / k;
        double next = twiceCos2 * sinK - sinPrevious;
        sinPrevious = sinK;
        sinK = next;
    }
    return 4.0 / Pi * sum;
}

int OddHarmonics(double frequency, int sampleRate) {
    if (frequency <= 0) return 0;
    double ceiling = HarmonicCeiling(sampleRate);
    if (frequency >= ceiling) return 0;
    // Odd multiples 1, 3, ..., k with k * frequency below the ceiling.
    int highest = static_cast<int>(ceiling / frequency);
    return (highest + 1) / 2;
}

// Raised-cosine ease from 0 to 1 as x goes from 0 to 1.
double Ease(double x) {
    if (x >= 1) return 1;
    if (x <= 0) return 0;
    return 0.5 - 0.5 * std::cos(Pi * x);
}

}  // namespace

void QueueSpeakerTone(SpeakerState& state, const SpeakerTone& tone) {
    if (state.queue.empty()) {
        state.runSeconds = 0;
        state.runSamples = 0;
        state.played = 0;
    }
    double total = std::max(0.0, tone.totalSeconds);
    double sound = std::clamp(tone.soundSeconds, 0.0, total);
    state.runSeconds += total;
    int64_t end = static_cast<int64_t>(std::llround(state.runSeconds * state.sampleRate));
    ScheduledTone scheduled;
    scheduled.frequency = tone.frequency;
    scheduled.totalSamples = end - state.runSamples;
    scheduled.soundSamples =
        std::min(scheduled.totalSamples, static_cast<int64_t>(std::llround(sound * state.sampleRate)));
    state.runSamples = end;
    if (scheduled.totalSamples > 0) state.queue.push_back(scheduled);
}

void RenderSpeaker(SpeakerState& state, float* out, size_t count) {
    size_t done = 0;
    while (done < count && !state.queue.empty()) {
        const ScheduledTone& tone = state.queue.front();
        int harmonics = OddHarmonics(tone.frequency, state.sampleRate);
        double ramp = std::min(RampSeconds * state.sampleRate, tone.soundSamples / 4.0);
        double step = 2.0 * Pi * tone.frequency / state.sampleRate;
        while (done < count && state.played < tone.totalSamples) {
            int64_t n = state.played;
            float value = 0;
            if (n < tone.soundSamples && harmonics > 0) {
                double fromStart = (n + 0.5) / ramp;
                double toEnd = (tone.soundSamples - n - 0.5) / ramp;
                double envelope = Ease(std::min(fromStart, toEnd));
                // Each note starts at phase 0; the angle is kept small so the
                // recurrence stays accurate over long notes.
                double angle = std::fmod(step * static_cast<double>(n), 2.0 * Pi);
                value = static_cast<float>(state.volume * envelope * SquareSample(angle, harmonics));
            }
            out[done++] = value;
            ++state.played;
        }
        if (state.played >= tone.totalSamples) {
            state.queue.pop_front();
            state.played = 0;
        }
    }
    std::fill(out + done, out + count, 0.0f);
}

int64_t QueuedSamples(const SpeakerState& state) {
    int64_t total = -state.played;
    for (const ScheduledTone& tone : state.queue) total += tone.totalSamples;
    return state.queue.empty() ? 0 : total;
}

std::vector<float> RenderTones(const std::vector<SpeakerTone>& tones, int sampleRate) {
    SpeakerState state;
    state.sampleRate = sampleRate;
    for (const SpeakerTone& tone : tones) QueueSpeakerTone(state, tone);
    std::vector<float> samples(static_cast<size_t>(QueuedSamples(state)));
    RenderSpeaker(state, samples.data(), samples.size());
    return samples;
}

}  // namespace platform::sdl
