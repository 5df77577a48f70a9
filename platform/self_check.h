// The layout of the checksum that the build stamps into each program: a
// 16-byte marker followed by 8 bytes of FNV-1a over the whole file, taken with
// those 8 bytes counted as zero. All-zero bytes mean "not stamped".
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

// Inline, so that no program holds a copy of the marker that it does not read
// (unoptimised builds would otherwise keep one, and the stamp would land on it).
inline constexpr unsigned char StampMarker[16] = {'T', 'U', 'M', 'B', 'I', 'X', '-', 'S',
                                                  'T', 'A', 'M', 'P', '-', 'v', '1', 0x7f};
inline constexpr size_t StampSize = 8;

// Position of the checksum bytes in a program file, or npos when absent.
inline size_t FindStamp(const std::vector<unsigned char>& file) {
    if (file.size() < sizeof StampMarker + StampSize) return static_cast<size_t>(-1);
    for (size_t i = 0; i + sizeof StampMarker + StampSize <= file.size(); ++i) {
        if (file[i] == StampMarker[0] && std::memcmp(&file[i], StampMarker, sizeof StampMarker) == 0)
            return i + sizeof StampMarker;
    }
    return static_cast<size_t>(-1);
}

inline uint64_t FileChecksum(const std::vector<unsigned char>& file, size_t stampAt) {
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < file.size(); ++i) {
        unsigned char byte = (i >= stampAt && i < stampAt + StampSize) ? 0 : file[i];
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

}  // namespace platform
