// The speaker's one tone queue, played in the foreground or the background,
// and the sound log.
#include "platform/speaker/speaker.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core_state.h"
#include "platform/numbers/numbers.h"
#include "platform/speaker/music.h"

namespace platform {

namespace {

// Ticks with at most two decimals and no trailing zeros: "0.03", "1", "9.1".
std::string TicksText(double ticks) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", ticks);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

void LogTone(long frequency, double ticks, bool background) {
    if (RunState().soundLog < 0) return;
    char start[64];
    std::snprintf(start, sizeof start, "%.3f %ld ",
                  SecondsFromMicros(CurrentBackend().ElapsedMicros()), frequency);
    LogSound(start + TicksText(ticks) + (background ? " bg" : " fg"));
}

// Hands one tone to the backend; in the foreground the program waits until
// the queue, this tone included, has played.
void HandOver(long frequency, double soundSeconds, double totalSeconds, bool background) {
    LogTone(frequency, totalSeconds * TicksPerSecond, background);
    Backend& backend = CurrentBackend();
    backend.QueueTone(static_cast<double>(frequency), soundSeconds, totalSeconds);
    SpeakerRecord& speaker = SpeakerState();
    // The queue's end is kept in seconds, so that many short tones add up
    // without rounding each one to the clock's step.
    double now = SecondsFromMicros(backend.ElapsedMicros());
    speaker.queueEnd = (speaker.queueEnd > now ? speaker.queueEnd : now) + totalSeconds;
    if (!background) AdvanceTo(MicrosFromSeconds(speaker.queueEnd));
}

}  // namespace

void PlayTone(double frequency, double ticks) {
    if (!std::isfinite(frequency) || !std::isfinite(ticks) || frequency < 0 || ticks < 0) return;
    double seconds = ticks / TicksPerSecond;
    long hz = RoundHalfEven(frequency);
    HandOver(hz, hz > 0 ? seconds : 0, seconds, SpeakerState().music.background);
}

void PlayMusic(const std::string& music) {
    SpeakerRecord& speaker = SpeakerState();
    MusicResult result = ParseMusic(music, speaker.music);
    speaker.music = result.state;
    for (const MusicNote& note : result.notes)
        HandOver(note.frequency, note.soundSeconds, note.seconds, note.background);
}

void Bell() {
    PlayTone(800, 0.25 * TicksPerSecond);
}

}  // namespace platform
