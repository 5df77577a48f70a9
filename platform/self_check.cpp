// The start-up check that the program file is the one the build stamped.
#include "platform/self_check.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace platform {

namespace {

// The slot the build stamps: the marker, then the checksum (zero until stamped).
// Volatile so that the compiler keeps it and reads it as it stands. The marker
// is only ever read from here, so the file holds it once, in this slot.
[[gnu::used]] volatile unsigned char StampSlot[sizeof StampMarker + StampSize] = {
    StampMarker[0],  StampMarker[1],  StampMarker[2],  StampMarker[3],
    StampMarker[4],  StampMarker[5],  StampMarker[6],  StampMarker[7],
    StampMarker[8],  StampMarker[9],  StampMarker[10], StampMarker[11],
    StampMarker[12], StampMarker[13], StampMarker[14], StampMarker[15],
};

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
    bool stamped = false;
    for (size_t i = 0; i < sizeof marker; ++i) marker[i] = StampSlot[i];
    for (size_t i = 0; i < StampSize; ++i) stamped = stamped || StampSlot[sizeof marker + i] != 0;
    // A test program is never stamped and skips the check.
    if (!stamped) return;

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
    if (stampedSum != FileChecksum(file, at)) FatalError(ChangedMessage);
}

}  // namespace platform
