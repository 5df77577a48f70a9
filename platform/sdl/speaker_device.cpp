/*
 * Plays queued tones through an SDL audio device. Queue adds tones to state_ under the device
 * lock, which SDL also holds while its audio thread runs Fill to render them. If opening fails,
 * device_ stays 0 and Queue does nothing.
 */
#include "platform/sdl/speaker_device.h"

#include <cstdio>

#include "platform/sdl/quiet_standard_error.h"

namespace platform::sdl {

namespace {

// Two device buffers and some room for a late wake-up.
constexpr double LeadSeconds = 0.03;

}  // namespace

SpeakerDevice::SpeakerDevice(const char* programName) {
    int started = 0;
    {
        // Restored at the closing brace, so the notice below still reaches standard error.
        QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    if (started != 0) {
        std::fprintf(stderr, "%s: no sound device (%s); playing without sound\n", programName,
                     SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    // About 10 ms a buffer, well inside the lead.
    wanted.samples = 512;
    wanted.callback = &SpeakerDevice::Fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    {
        QuietStandardError quiet;
        // Only the rate may differ from the request; SDL converts the rest, so Fill can count on
        // mono floats.
        device_ =
            SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (device_ == 0) {
        std::fprintf(stderr, "%s: no sound device (%s); playing without sound\n", programName,
                     SDL_GetError());
        // Undone here because the destructor returns early when device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device opens paused, so Fill cannot run before these are set.
    state_.sampleRate = obtained.freq;
    state_.leadSeconds = LeadSeconds;
    SDL_PauseAudioDevice(device_, 0);
}

SpeakerDevice::~SpeakerDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SpeakerDevice::Queue(const synth::SpeakerTone& tone, double now) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    synth::QueueSpeakerTone(state_, tone, now);
    SDL_UnlockAudioDevice(device_);
}

void SpeakerDevice::Fill(void* self, Uint8* stream, int length) {
    auto* speaker = static_cast<SpeakerDevice*>(self);
    // The length is in bytes: 2048 bytes make 512 samples.
    synth::RenderSpeaker(speaker->state_, reinterpret_cast<float*>(stream),
                         static_cast<size_t>(length) / sizeof(float));
}

}  // namespace platform::sdl
