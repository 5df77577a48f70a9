#include "platform/sdl/speaker_device.h"

#include <cstdio>

namespace platform::sdl {

SpeakerDevice::SpeakerDevice(const char* programName) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "%s: no sound device (%s); playing without sound\n", programName,
                     SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    // About 10 ms a buffer: short enough that a note starts when it is queued.
    wanted.samples = 512;
    wanted.callback = &SpeakerDevice::Fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        std::fprintf(stderr, "%s: no sound device (%s); playing without sound\n", programName,
                     SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    state_.sampleRate = obtained.freq;
    SDL_PauseAudioDevice(device_, 0);
}

SpeakerDevice::~SpeakerDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SpeakerDevice::Queue(const SpeakerTone& tone) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    QueueSpeakerTone(state_, tone);
    SDL_UnlockAudioDevice(device_);
}

void SpeakerDevice::Fill(void* self, Uint8* stream, int length) {
    auto* speaker = static_cast<SpeakerDevice*>(self);
    RenderSpeaker(speaker->state_, reinterpret_cast<float*>(stream),
                  static_cast<size_t>(length) / sizeof(float));
}

}  // namespace platform::sdl
