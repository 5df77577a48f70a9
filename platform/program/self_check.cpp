// The start-up check that the program file is the one the build stamped.
#include "platform/program/self_check.h"

#include <string.h>  // memmem

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core_state.h"
#include "platform/program/program.h"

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

}  // namespace

// The whole file in one read where its size is known up front.
bool Backend::ReadProgramFile(std::vector<unsigned char>& bytes) {
    std::FILE* in = std::fopen("/proc/self/exe", "rb");
    if (!in) return false;
    long size = -1;
    if (std::fseek(in, 0, SEEK_END) == 0) size = std::ftell(in);
    std::rewind(in);
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    size_t have = std::fread(bytes.data(), 1, bytes.size(), in);
    bytes.resize(have);
    // A file that grew since its size was taken is read to its end all the same.
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    bool ok = std::ferror(in) == 0;
    std::fclose(in);
    return ok;
}

uint64_t StampedChecksum() {
    uint64_t sum = 0;
    for (size_t i = 0; i < StampSize; ++i)
        sum |= static_cast<uint64_t>(StampSlot[sizeof StampMarker + i]) << (8 * i);
    return sum;
}

size_t FindStampInFile(std::span<const unsigned char> file) {
    unsigned char marker[sizeof StampMarker];
    for (size_t i = 0; i < sizeof marker; ++i) marker[i] = StampSlot[i];
    return FindAfterMarker(file, marker, sizeof marker);
}

void CheckProgramIntegrity() {
    unsigned char marker[sizeof StampMarker];
    for (size_t i = 0; i < sizeof marker; ++i) marker[i] = StampSlot[i];
    std::vector<unsigned char> file;
    if (!CurrentBackend().ReadProgramFile(file))
        FatalError("The program cannot read its own file to check it.");
    size_t at = static_cast<size_t>(-1);
    if (file.size() >= sizeof marker + StampSize) {
        // The C library's search is several times faster than a byte loop over
        // the whole file; the marker must leave room for the stamp after it.
        const void* found = memmem(file.data(), file.size() - StampSize, marker, sizeof marker);
        if (found)
            at = static_cast<size_t>(static_cast<const unsigned char*>(found) - file.data()) +
                 sizeof marker;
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
