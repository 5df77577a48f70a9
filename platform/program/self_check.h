// The layout of the checksum that the build stamps into each program: a
// 16-byte marker followed by 8 bytes of checksum over the whole file, taken
// with those 8 bytes counted as zero. All-zero bytes mean "not stamped".
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace platform {

// Inline, so that no program holds a copy of the marker that it does not read
// (unoptimised builds would otherwise keep one, and the stamp would land on it).
inline constexpr unsigned char StampMarker[16] = {'T', 'U', 'M', 'B', 'I', 'X', '-', 'S',
                                                  'T', 'A', 'M', 'P', '-', 'v', '1', 0x7f};
inline constexpr size_t StampSize = 8;

// Position of the bytes that follow the first `marker` in a program file
// that leaves room for the stamp after it, or npos. The search looks only
// where the marker's seventh byte ('-' in the stamp's marker, a byte rare in
// machine code and data) stands, with the C library's byte search.
inline size_t FindAfterMarker(std::span<const unsigned char> file, const unsigned char* marker,
                              size_t markerSize) {
    if (file.size() < markerSize + StampSize) return static_cast<size_t>(-1);
    const auto end = file.end() - static_cast<std::ptrdiff_t>(StampSize);
#if defined(__cpp_lib_boyer_moore_searcher)
    const auto found = std::search(file.begin(), end,
                                   std::boyer_moore_horspool_searcher(marker, marker + markerSize));
#else
    // The browser build's standard library has no such searcher yet.
    const auto found = std::search(file.begin(), end, marker, marker + markerSize);
#endif
    if (found == end) return static_cast<size_t>(-1);
    return static_cast<size_t>(found - file.begin()) + markerSize;
}

// Position of the checksum bytes in a program file, or npos when absent.
inline size_t FindStamp(std::span<const unsigned char> file) {
    return FindAfterMarker(file, StampMarker, sizeof StampMarker);
}

// Eight independent lanes, each taking two 8-byte words a step (one into its
// multiplication, one added after it), so that the multiplications overlap
// and a start-up reads its file at memory speed. Every step is a bijection of
// its lane and of each of its words, so a change in any one word always
// changes the sum.
inline uint64_t FileChecksum(std::span<const unsigned char> file, size_t stampAt) {
    static_assert(std::endian::native == std::endian::little, "words are read little-endian");
    constexpr uint64_t Mix = 0x9E3779B97F4A7C15ull;
    constexpr uint64_t Prime = 1099511628211ull;
    constexpr size_t Lanes = 8;
    constexpr size_t Block = 2 * 8 * Lanes;
    const unsigned char* bytes = file.data();
    const size_t size = file.size();
    const size_t stampEnd = stampAt + StampSize;
    uint64_t lane[Lanes];
    for (size_t k = 0; k < Lanes; ++k) lane[k] = 1469598103934665603ull + k * Mix;
    // The lanes stay in registers: every block is read word by word.
    auto mixBlock = [&lane](const unsigned char* block) {
        for (size_t k = 0; k < Lanes; ++k) {
            uint64_t into, added;
            std::memcpy(&into, block + 8 * k, 8);
            std::memcpy(&added, block + 8 * (Lanes + k), 8);
            lane[k] = std::rotl((lane[k] ^ into) * Mix, 29) + added;
        }
    };
    size_t at = 0;
    for (; at + Block <= size && at + Block <= stampAt; at += Block) mixBlock(bytes + at);
    // The blocks that hold the stamp: their stamp bytes count as zero.
    for (; at + Block <= size && at < stampEnd; at += Block) {
        unsigned char copy[Block];
        for (size_t i = 0; i < Block; ++i)
            copy[i] = (at + i >= stampAt && at + i < stampEnd) ? 0 : bytes[at + i];
        mixBlock(copy);
    }
    for (; at + Block <= size; at += Block) mixBlock(bytes + at);
    uint64_t hash = 1469598103934665603ull ^ size;
    for (uint64_t h : lane) hash = (hash ^ h) * Prime;
    for (; at < size; ++at) {
        const unsigned char byte = (at >= stampAt && at < stampEnd) ? 0 : bytes[at];
        hash = (hash ^ byte) * Prime;
    }
    return hash;
}

// The checksum the build stamped into the running program, 0 when unstamped.
uint64_t StampedChecksum();

// Position of the checksum bytes in another program file (a module the
// program loads), or npos, found with the marker read from the running
// program's own slot: a copy of the marker held anywhere else in the program
// would be found first by the program's own check and by the stamper.
size_t FindStampInFile(std::span<const unsigned char> file);

}  // namespace platform
