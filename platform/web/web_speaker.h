// The speaker in the browser: the shared synthesiser renders the tone queue
// a little ahead of the page's audio clock, and each stretch that sounds is
// handed to Web Audio to play at its sample-exact time.
#pragma once

#include <vector>

#include "platform/speaker/speaker_synth.h"

namespace platform::web {

class WebSpeaker {
   public:
    // `now` is the program's time, in seconds, when it hands the tone over.
    void Queue(const synth::SpeakerTone& tone, double now);
    // Renders what the audio clock reaches soon. Called whenever the program
    // polls or waits, often enough that the sound never runs dry.
    void Pump();
    // Tones are still to be handed over: the program must look in again soon.
    bool Sounding() const { return synth::QueuedSamples(state_) > 0; }

   private:
    bool Started();

    synth::SpeakerState state_;
    bool started_ = false;
    double origin_ = 0;  // the audio clock's time of sample 0
    std::vector<float> chunk_;
};

}  // namespace platform::web
