// Post-link step: writes the checksum of a program's own bytes into the
// stamp slot that the platform reserves, so a changed file is noticed at start.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/files/files.h"
#include "platform/program/self_check.h"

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
    // Replaced whole, keeping its permissions: a copy of the program that is
    // running meanwhile keeps its own bytes, and a killed stamp leaves the
    // program as the linker wrote it.
    const std::string failure = platform::ReplaceFile(
        argv[1], std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    if (!failure.empty()) {
        std::fprintf(stderr, "stamp_checksum: cannot write %s (%s)\n", argv[1], failure.c_str());
        return 1;
    }
    return 0;
}
