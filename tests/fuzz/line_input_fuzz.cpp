// Line input: any prompt and any typed reply (control keys, extended keys,
// long lines) in every screen mode, into a text and into a whole number.
#include "fuzz/fuzz_support.h"
#include "platform/keyboard/keyboard.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    fuzz::StartFresh(1.0);
    uint8_t choice = input.Byte();
    int mode = choice % 8;
    bool number = (choice & 8) != 0;
    std::string prompt = input.Part();
    std::string keys = input.Rest();
    fuzz::Guarded([&] {
        platform::SetScreenMode(mode);
        platform::LocateText(1 + (choice >> 4), 1);
        fuzz::QueueKeys(keys);
        platform::PushKey("\r");
        if (number)
            platform::InputNumber(prompt);
        else
            platform::InputLine(prompt);
    });
    return 0;
}
