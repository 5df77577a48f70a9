// What every fuzz target shares: a private working folder, a fresh platform
// and library for each input, and the orderly program end that readers use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/program/program.h"

namespace fuzz {

// The input taken apart for targets that feed several readers: single bytes
// as small choices, and parts separated by the byte 0xFF.
struct Input {
    Input(const uint8_t* data, size_t size) : bytes(reinterpret_cast<const char*>(data), size) {}
    std::string_view bytes;
    size_t at = 0;
    uint8_t Byte();      // the next byte, 0 once the input is used up
    std::string Part();  // the text up to the next 0xFF or the end
    std::string Rest();  // everything not yet taken
};

// Moves into a private empty folder (made once per process, emptied on every
// call) and starts the platform headless with the screen library's and the
// settings records reset (targets reset the records of the readers they add).
// Without a script the run ends with ProgramExit{3} after idleSeconds of
// virtual time, so a reader that waits for keys can never hang.
void StartFresh(double idleSeconds = 2.0, const std::string& keysFile = "",
                std::vector<std::string> arguments = {});

void WriteInputFile(const std::string& name, std::string_view bytes);
// A file the reader under test left in the private folder ("" when absent).
std::string ReadInputFile(const std::string& name);
// Moves into the private folder again (after Guarded went home).
void EnterWorkFolder();

// Queues each byte as a key; the byte 0 and the one after it give one
// extended key.
void QueueKeys(std::string_view keys);

// Writes a valid 8-bit picture set (pictures 1..count of width x height, each
// a different colour) under `name` and loads it into `imageSet`; returns the
// four header values the load hands back.
struct ImageHeader {
    int16_t skipSize = 0, count = 0, width = 0, height = 0;
};
ImageHeader LoadGoodImageSet(const std::string& name, int count, int width, int height,
                             std::span<int16_t> imageSet);

// Goes back to the folder the fuzzer started in, where the paths it was
// given on its command line hold.
void ReturnHome();

// Runs the call; an orderly end of the program (ProgramExit) is not a fault.
template <class Call>
void Guarded(Call call) {
    try {
        call();
    } catch (const platform::ProgramExit&) {
    }
    ReturnHome();
}

}  // namespace fuzz
