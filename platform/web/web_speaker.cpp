#include "platform/web/web_speaker.h"

#include <algorithm>
#include <cmath>

#include "platform/web/page_bridge.h"

namespace platform::web {

namespace {

// How far ahead of the audio clock the samples are rendered: more than the
// longest the program goes without a poll or a wait slice while sound plays.
constexpr double AheadSeconds = 0.06;
// A tone that starts a fresh queue starts this long after the samples already
// rendered, so that its first samples are never already late.
constexpr double LeadSeconds = 0.005;
// Timers in the browser wake a program a few milliseconds late; notes handed
// over that late after the one before still follow it without a gap.
constexpr double WakeSlackSeconds = 0.008;
// Fewer samples than this are left for the next pump.
constexpr int64_t MinimumChunk = 256;
// Samples past before they could be rendered are dropped this many at a time.
constexpr int64_t DropChunk = 8192;

}  // namespace

bool WebSpeaker::Started() {
    if (started_) return true;
    double audioNow = PageAudioTime();
    if (audioNow < 0) return false;
    state_.sampleRate = PageAudioRate();
    state_.leadSeconds = LeadSeconds;
    state_.wakeSlackSeconds = WakeSlackSeconds;
    origin_ = audioNow;
    started_ = true;
    return true;
}

void WebSpeaker::Queue(const synth::SpeakerTone& tone, double now) {
    // Until the page may sound, tones pass unheard rather than pile up.
    if (!Started()) return;
    synth::QueueSpeakerTone(state_, tone, now);
    Pump();
}

void WebSpeaker::Pump() {
    if (!Started()) return;
    double audioNow = PageAudioTime();
    if (audioNow < 0) return;
    const double rate = state_.sampleRate;
    const int64_t playing = static_cast<int64_t>(std::llround((audioNow - origin_) * rate));
    // The page was too busy (or its tab hidden) to hand these over in time:
    // what they held is lost, as on a sound device that ran dry.
    while (state_.rendered < playing) {
        int64_t n = std::min(playing - state_.rendered, DropChunk);
        chunk_.resize(static_cast<size_t>(n));
        synth::RenderSpeaker(state_, chunk_.data(), chunk_.size());
    }
    const int64_t target = playing + static_cast<int64_t>(AheadSeconds * rate);
    if (target - state_.rendered < MinimumChunk) return;
    const int64_t first = state_.rendered;
    chunk_.resize(static_cast<size_t>(target - first));
    synth::RenderSpeaker(state_, chunk_.data(), chunk_.size());
    if (std::any_of(chunk_.begin(), chunk_.end(), [](float v) { return v != 0.0f; }))
        PagePlaySamples(chunk_.data(), chunk_.size(), origin_ + static_cast<double>(first) / rate);
}

}  // namespace platform::web
