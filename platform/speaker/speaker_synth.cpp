#include "platform/speaker/speaker_synth.h"

#include <algorithm>
#include <cmath>

namespace platform::synth {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Harmonics stop short of the Nyquist frequency, and above what ears hear: a
// square wave built only from what the sample rate can carry has no aliases.
double HarmonicCeiling(int sampleRate) {
    return std::min(0.45 * sampleRate, 20000.0);
}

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

void QueueSpeakerTone(SpeakerState& state, const SpeakerTone& tone, double now) {
    double total = std::max(0.0, tone.totalSeconds);
    double sound = std::clamp(tone.soundSeconds, 0.0, total);
    double start = now - state.queueEndTime < state.wakeSlackSeconds ? state.queueEndTime : now;
    auto sampleAt = [&](double t) {
        return state.anchorSample +
               static_cast<int64_t>(std::llround((t - state.anchorTime) * state.sampleRate));
    };
    if (state.queue.empty() || sampleAt(start) < state.rendered) {
        // Nothing to follow on from: start anew, the lead ahead of the device.
        // (Starting anew whenever the queue has run dry also keeps the device's
        // clock and the program's from drifting apart over a long run.)
        state.anchorTime = start;
        state.anchorSample =
            state.rendered +
            static_cast<int64_t>(std::llround(state.leadSeconds * state.sampleRate));
    }
    state.queueEndTime = start + total;
    ScheduledTone scheduled;
    scheduled.frequency = tone.frequency;
    scheduled.startSample = sampleAt(start);
    scheduled.totalSamples = sampleAt(start + total) - scheduled.startSample;
    scheduled.soundSamples =
        std::min(scheduled.totalSamples, sampleAt(start + sound) - scheduled.startSample);
    if (scheduled.totalSamples > 0) state.queue.push_back(scheduled);
}

void RenderSpeaker(SpeakerState& state, float* out, size_t count) {
    size_t done = 0;
    while (done < count) {
        if (state.queue.empty()) {
            std::fill(out + done, out + count, 0.0f);
            state.rendered += static_cast<int64_t>(count - done);
            return;
        }
        const ScheduledTone& tone = state.queue.front();
        if (state.rendered < tone.startSample) {
            size_t gap = static_cast<size_t>(std::min<int64_t>(tone.startSample - state.rendered,
                                                               static_cast<int64_t>(count - done)));
            std::fill(out + done, out + done + gap, 0.0f);
            done += gap;
            state.rendered += static_cast<int64_t>(gap);
            continue;
        }
        int harmonics = OddHarmonics(tone.frequency, state.sampleRate);
        double ramp = std::min(RampSeconds * state.sampleRate, tone.soundSamples / 4.0);
        double step = 2.0 * Pi * tone.frequency / state.sampleRate;
        int64_t end = tone.startSample + tone.totalSamples;
        while (done < count && state.rendered < end) {
            int64_t n = state.rendered - tone.startSample;
            float value = 0;
            if (n < tone.soundSamples && harmonics > 0) {
                double fromStart = (n + 0.5) / ramp;
                double toEnd = (tone.soundSamples - n - 0.5) / ramp;
                double envelope = Ease(std::min(fromStart, toEnd));
                // Each note starts at phase 0; the angle is kept small so the
                // recurrence stays accurate over long notes.
                double angle = std::fmod(step * static_cast<double>(n), 2.0 * Pi);
                value =
                    static_cast<float>(state.volume * envelope * SquareSample(angle, harmonics));
            }
            out[done++] = value;
            ++state.rendered;
        }
        if (state.rendered >= end) state.queue.pop_front();
    }
}

int64_t QueuedSamples(const SpeakerState& state) {
    if (state.queue.empty()) return 0;
    const ScheduledTone& last = state.queue.back();
    return std::max<int64_t>(0, last.startSample + last.totalSamples - state.rendered);
}

std::vector<float> RenderTones(const std::vector<SpeakerTone>& tones, int sampleRate) {
    SpeakerState state;
    state.sampleRate = sampleRate;
    for (const SpeakerTone& tone : tones) QueueSpeakerTone(state, tone, 0);
    std::vector<float> samples(static_cast<size_t>(QueuedSamples(state)));
    RenderSpeaker(state, samples.data(), samples.size());
    return samples;
}

}  // namespace platform::synth
