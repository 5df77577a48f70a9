// The speaker's samples: the right pitches for the right lengths, a square
// wave without aliases, and notes that start and end without a click.
#include "platform/speaker/speaker_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "sdl/tone_analysis.h"

namespace {

using platform::synth::QueuedSamples;
using platform::synth::QueueSpeakerTone;
using platform::synth::RenderSpeaker;
using platform::synth::RenderTones;
using platform::synth::SpeakerState;
using platform::synth::SpeakerTone;

constexpr int Rate = 48000;
constexpr double Tick = 1 / 18.2;

SpeakerTone Tone(double frequency, double ticks) {
    return SpeakerTone{frequency, ticks * Tick, ticks * Tick};
}

double PowerAt(const std::vector<float>& s, size_t from, size_t to, double frequency) {
    return tone_analysis::PowerAt(s, from, to, frequency, Rate);
}

double ZeroCrossingFrequency(const std::vector<float>& s, size_t from, size_t to) {
    return tone_analysis::ZeroCrossingFrequency(s, from, to, Rate);
}

using tone_analysis::Peak;

TEST(SpeakerSynth, StartOfLifeTuneHasItsPitchesAndLengths) {
    const double pitches[] = {1570, 1270, 970, 670, 370, 10000};
    const double ticks[] = {0.1, 0.1, 0.1, 0.1, 0.1, 1};
    std::vector<SpeakerTone> tune;
    for (int i = 0; i < 6; ++i) tune.push_back(Tone(pitches[i], ticks[i]));
    std::vector<float> samples = RenderTones(tune, Rate);

    ASSERT_EQ(samples.size(), static_cast<size_t>(std::llround(1.5 * Tick * Rate)));
    double start = 0;
    for (int i = 0; i < 6; ++i) {
        double end = start + ticks[i] * Tick;
        size_t from = static_cast<size_t>(std::llround(start * Rate));
        size_t to = static_cast<size_t>(std::llround(end * Rate));
        // The note is eased in and out at exactly its own edges.
        EXPECT_LT(std::fabs(samples[from]), 0.01) << pitches[i];
        EXPECT_LT(std::fabs(samples[to - 1]), 0.01) << pitches[i];
        // Inside (leaving out the ramps) it sounds at full strength and its pitch.
        size_t inFrom = from + 60, inTo = to - 60;
        EXPECT_GT(Peak(samples, inFrom, inTo), 0.2) << pitches[i];
        double own = PowerAt(samples, inFrom, inTo, pitches[i]);
        for (int j = 0; j < 6; ++j) {
            if (j == i) continue;
            EXPECT_GT(own, 10 * PowerAt(samples, inFrom, inTo, pitches[j]))
                << pitches[i] << " against " << pitches[j];
        }
        if (pitches[i] == 10000) {
            EXPECT_NEAR(ZeroCrossingFrequency(samples, inFrom, inTo), 10000, 100);
        }
        start = end;
    }
}

TEST(SpeakerSynth, HighToneHasNoAliases) {
    std::vector<float> samples = RenderTones({SpeakerTone{10000, 1.0, 1.0}}, Rate);
    double fundamental = PowerAt(samples, 1000, samples.size() - 1000, 10000);
    // Where a naive square wave's 3rd, 5th and 7th harmonics fold back to.
    for (double alias : {18000.0, 2000.0, 22000.0, 6000.0})
        EXPECT_LT(PowerAt(samples, 1000, samples.size() - 1000, alias), 1e-5 * fundamental)
            << alias;
}

TEST(SpeakerSynth, LowToneIsASquareWave) {
    std::vector<float> samples = RenderTones({SpeakerTone{370, 0.5, 0.5}}, Rate);
    size_t from = 1000, to = samples.size() - 1000;
    double first = PowerAt(samples, from, to, 370);
    // Odd harmonics at 1/3, 1/5 of the amplitude; no even ones.
    EXPECT_NEAR(PowerAt(samples, from, to, 1110) / first, 1.0 / 9, 0.01);
    EXPECT_NEAR(PowerAt(samples, from, to, 1850) / first, 1.0 / 25, 0.005);
    EXPECT_LT(PowerAt(samples, from, to, 740), 1e-4 * first);
    EXPECT_NEAR(ZeroCrossingFrequency(samples, from, to), 370, 3);
}

TEST(SpeakerSynth, NotesStartAndEndWithoutAClick) {
    std::vector<float> samples = RenderTones({SpeakerTone{1000, 0.05, 0.05}}, Rate);
    ASSERT_GT(samples.size(), 100u);
    EXPECT_LT(std::fabs(samples.front()), 0.005);
    EXPECT_LT(std::fabs(samples.back()), 0.005);
    // Within the first ten samples the sound is still far below full strength.
    EXPECT_LT(Peak(samples, 0, 10), 0.05);
    EXPECT_GT(Peak(samples, 100, samples.size() - 100), 0.2);
}

TEST(SpeakerSynth, SoundThenSilenceAndRests) {
    // A note sounding for half its length, a rest, a pitch too high to carry.
    std::vector<float> samples = RenderTones(
        {SpeakerTone{500, 0.01, 0.02}, SpeakerTone{0, 0.01, 0.01}, SpeakerTone{30000, 0.01, 0.01}},
        Rate);
    ASSERT_EQ(samples.size(), 1920u);
    EXPECT_GT(Peak(samples, 0, 480), 0.2);
    EXPECT_EQ(Peak(samples, 480, 1920), 0.0);
}

TEST(SpeakerSynth, LengthsAddUpExactlyOverLongRuns) {
    // 0.03 tick does not fill a whole number of samples; a thousand of them
    // still last exactly 30 ticks.
    SpeakerState state;
    for (int i = 0; i < 1000; ++i) QueueSpeakerTone(state, Tone(37, 0.03), 0);
    EXPECT_EQ(QueuedSamples(state), std::llround(30 * Tick * Rate));
}

TEST(SpeakerSynth, RenderingInPiecesEqualsRenderingAtOnce) {
    std::vector<SpeakerTone> tones = {Tone(440, 0.5), Tone(0, 0.1), SpeakerTone{880, 0.01, 0.03}};
    std::vector<float> whole = RenderTones(tones, Rate);
    SpeakerState state;
    for (const SpeakerTone& t : tones) QueueSpeakerTone(state, t, 0);
    std::vector<float> pieces(whole.size() + 300, 1.0f);
    size_t at = 0;
    for (size_t piece : {1u, 511u, 512u, 7u, 100000u}) {
        size_t n = std::min(piece, pieces.size() - at);
        RenderSpeaker(state, pieces.data() + at, n);
        at += n;
    }
    ASSERT_EQ(at, pieces.size());
    for (size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(pieces[i], whole[i]) << i;
    // Once the queue has played the speaker is silent.
    EXPECT_EQ(Peak(pieces, whole.size(), pieces.size()), 0.0);
    EXPECT_EQ(QueuedSamples(state), 0);
}

// A foreground program hands each tone over when the one before it has ended
// (a little late, as waits wake); the device has rendered a buffer ahead. With
// the lead the notes still follow each other without a gap.
TEST(SpeakerSynth, TonesHandedOverOneByOneFollowWithoutGaps) {
    SpeakerState state;
    state.leadSeconds = 0.03;
    const double pitches[] = {1570, 1270, 970, 670, 370};
    std::vector<float> out;
    std::vector<float> buffer(512);
    double now = 1.0;
    auto renderUntil = [&](double t) {
        // The device keeps one buffer ahead of the program's time.
        while (static_cast<double>(out.size()) < (t - 1.0) * Rate + 512) {
            RenderSpeaker(state, buffer.data(), buffer.size());
            out.insert(out.end(), buffer.begin(), buffer.end());
        }
    };
    for (double pitch : pitches) {
        renderUntil(now);
        QueueSpeakerTone(state, Tone(pitch, 0.1), now);
        now += 0.1 * Tick + 0.0002;  // woke 0.2 ms late
    }
    renderUntil(now + 0.1);
    size_t start = 0;
    while (start < out.size() && out[start] == 0) ++start;
    // The first tone came when one buffer had been rendered.
    EXPECT_NEAR(start, 512 + 0.03 * Rate, 2);
    for (size_t i = 0; i < 5; ++i) {
        size_t from = start + static_cast<size_t>(std::llround(i * 0.1 * Tick * Rate));
        size_t to = start + static_cast<size_t>(std::llround((i + 1) * 0.1 * Tick * Rate));
        // Full strength in the middle of every note: no note was cut short.
        EXPECT_GT(Peak(out, from + 60, to - 60), 0.2) << pitches[i];
        EXPECT_GT(PowerAt(out, from + 60, to - 60, pitches[i]),
                  10 * PowerAt(out, from + 60, to - 60, pitches[(i + 1) % 5]))
            << pitches[i];
    }
}

TEST(SpeakerSynth, AToneAfterSilenceStartsAfreshAfterTheLead) {
    SpeakerState state;
    state.leadSeconds = 0.01;
    QueueSpeakerTone(state, SpeakerTone{440, 0.001, 0.001}, 0);
    std::vector<float> out(2000);
    RenderSpeaker(state, out.data(), out.size());
    EXPECT_EQ(QueuedSamples(state), 0);
    // Handed over long after the last tone ended: the lead, then the tone.
    QueueSpeakerTone(state, SpeakerTone{440, 0.01, 0.01}, 5.0);
    EXPECT_EQ(QueuedSamples(state), 480 + 480);
    // One handed over while that one is still queued follows it directly.
    QueueSpeakerTone(state, SpeakerTone{440, 0.01, 0.01}, 5.001);
    EXPECT_EQ(QueuedSamples(state), 480 + 960);
}

}  // namespace
