// The start-up check that the program file is the one the build stamped.
#include "platform/self_check.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace platform {

namespace {

// The slot the build stamps: the marker, then the checksum (zero until stamped).
// Volatile so that the compiler keeps it and reads it as it stands. It is
// spelt out rather than copied from StampMarker, and the marker is only ever
// read from here, so that the program file holds the marker once, in this slot.
[[gnu::used]] volatile unsigned char StampSlot[sizeof StampMarker + StampSize] = {
    'T', 'U', 'M', 'B', 'I', 'X', '-', 'S', 'T', 'A', 'M', 'P', '-', 'v', '1', 0x7f};

constexpr bool SlotSpellsTheMarker() {
    const char spelt[] = "TUMBIX-STAMP-v1\x7f";
    for (size_t i = 0; i < sizeof StampMarker; ++i)
        if (static_cast<unsigned char>(spelt[i]) != StampMarker[i]) return false;
    return true;
}
static_assert(SlotSpellsTheMarker(), "the stamp slot must begin with the marker");

constexpr const char* ChangedMessage =
    "The program file has been changed since it was built and will not start.";

bool ReadOwnFile(std::vector<unsigned char>& bytes) {
    std::FILE* in = std::fopen("/proc/self/exe", "rb");
    if (!in) return false;
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    bool ok = std::ferror(in) == 0;
    std::fclose(in);
    return ok;
}

}  // namespace

void CheckProgramIntegrity() {
    unsigned char marker[sizeof StampMarker];
    for (size_t i = 0; i < sizeof marker; ++i) marker[i] = StampSlot[i];
    std::vector<unsigned char> file;
    if (!ReadOwnFile(file)) FatalError("The program cannot read its own file to check it.");
    size_t at = static_cast<size_t>(-1);
    for (size_t i = 0; i + sizeof marker + StampSize <= file.size(); ++i) {
        if (file[i] == marker[0] && std::memcmp(&file[i], marker, sizeof marker) == 0) {
            at = i + sizeof marker;
            break;
        }
    }
    if (at == static_cast<size_t>(-1)) FatalError(ChangedMessage);
    uint64_t stampedSum = 0;
    for (size_t i = 0; i < StampSize; ++i)
        stampedSum |= static_cast<uint64_t>(file[at + i]) << (8 * i);
    // A test program is never stamped and skips the check.
    if (stampedSum == 0) return;
    if (stampedSum != FileChecksum(file, at)) FatalError(ChangedMessage);
}

}  // namespace platform
