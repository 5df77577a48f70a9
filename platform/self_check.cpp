// The start-up check that the program file is the one the build stamped.
#include "platform/self_check.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <span>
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

// The program's own bytes: mapped straight from the page cache where the
// system allows (no copy, no buffer to fault in), else read whole.
class OwnFile {
   public:
    OwnFile() {
        const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat info;
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
            void* p = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ,
                           MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                mapped_ = p;
                bytes_ = {static_cast<const unsigned char*>(p), static_cast<size_t>(info.st_size)};
                ok_ = true;
            }
        }
        if (!ok_) ok_ = ReadAll(fd);
        close(fd);
    }
    ~OwnFile() {
        if (mapped_) munmap(mapped_, bytes_.size());
    }
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    bool Ok() const { return ok_; }
    std::span<const unsigned char> Bytes() const { return bytes_; }

   private:
    // To its end, however long: a file whose size the system does not tell
    // up front is read all the same.
    bool ReadAll(int fd) {
        unsigned char buffer[65536];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) break;
            copy_.insert(copy_.end(), buffer, buffer + n);
        }
        bytes_ = copy_;
        return true;
    }

    void* mapped_ = nullptr;
    std::vector<unsigned char> copy_;
    std::span<const unsigned char> bytes_;
    bool ok_ = false;
};

}  // namespace

void CheckProgramIntegrity() {
    unsigned char marker[sizeof StampMarker];
    for (size_t i = 0; i < sizeof marker; ++i) marker[i] = StampSlot[i];
    const OwnFile own;
    if (!own.Ok()) FatalError("The program cannot read its own file to check it.");
    const std::span<const unsigned char> file = own.Bytes();
    const size_t at = FindAfterMarker(file, marker, sizeof marker);
    if (at == static_cast<size_t>(-1)) FatalError(ChangedMessage);
    uint64_t stampedSum = 0;
    for (size_t i = 0; i < StampSize; ++i)
        stampedSum |= static_cast<uint64_t>(file[at + i]) << (8 * i);
    // A test program is never stamped and skips the check.
    if (stampedSum == 0) return;
    if (stampedSum != FileChecksum(file, at)) FatalError(ChangedMessage);
}

}  // namespace platform
