// Music strings: any text, one string after another (the notation's state
// carries over), is parsed into tones without a crash or an endless wait.
#include "fuzz/fuzz_support.h"
#include "platform/speaker/speaker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    fuzz::StartFresh(1e6);
    fuzz::Guarded([&] {
        while (input.at < input.bytes.size()) platform::PlayMusic(input.Part());
        platform::PlayTone(440, 1);
    });
    return 0;
}
