// Post-link step: writes the checksum of a program's own bytes into the
// stamp slot that the platform reserves, so a changed file is noticed at start.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/self_check.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: stamp_checksum PROGRAM\n");
        return 2;
    }
    std::vector<unsigned char> file;
    {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "stamp_checksum: cannot read %s\n", argv[1]);
            return 1;
        }
        file.assign(std::istreambuf_iterator<char>(in), {});
    }
    size_t at = platform::FindStamp(file);
    if (at == static_cast<size_t>(-1)) {
        std::fprintf(stderr, "stamp_checksum: %s has no stamp slot\n", argv[1]);
        return 1;
    }
    uint64_t sum = platform::FileChecksum(file, at);
    for (size_t i = 0; i < platform::StampSize; ++i)
        file[at + i] = static_cast<unsigned char>(sum >> (8 * i));
    std::ofstream out(argv[1], std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(at));
    out.write(reinterpret_cast<const char*>(&file[at]), platform::StampSize);
    return out ? 0 : 1;
}
