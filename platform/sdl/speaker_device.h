// The sound device that plays the speaker's tone queue; silent (with one
// notice on standard error) where the machine has none.
#pragma once

#include <SDL.h>

#include "platform/speaker/speaker_synth.h"

namespace platform::sdl {

class SpeakerDevice {
   public:
    explicit SpeakerDevice(const char* programName);
    ~SpeakerDevice();
    SpeakerDevice(const SpeakerDevice&) = delete;
    SpeakerDevice& operator=(const SpeakerDevice&) = delete;

    // `now` is the program's time, in seconds, when it hands the tone over.
    void Queue(const synth::SpeakerTone& tone, double now);

   private:
    static void Fill(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    synth::SpeakerState state_;  // shared with the audio thread under the device lock
};

}  // namespace platform::sdl
