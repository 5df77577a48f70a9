// The layout of the checksum that the build stamps into each program: a
// 16-byte marker followed by 8 bytes of checksum over the whole file, taken
// with those 8 bytes counted as zero. All-zero bytes mean "not stamped".
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace platform {

// Inline, so that no program holds a copy of the marker that it does not read
// (unoptimised builds would otherwise keep one, and the stamp would land on it).
inline constexpr unsigned char StampMarker[16] = {'T', 'U', 'M', 'B', 'I', 'X', '-', 'S',
                                                  'T', 'A', 'M', 'P', '-', 'v', '1', 0x7f};
inline constexpr size_t StampSize = 8;

// Position of the bytes that follow `marker` in a program file, or npos.
inline size_t FindAfterMarker(const std::vector<unsigned char>& file, const unsigned char* marker,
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
inline size_t FindStamp(const std::vector<unsigned char>& file) {
    return FindAfterMarker(file, StampMarker, sizeof StampMarker);
}

// Eight independent lanes of 8-byte words, so that the multiplications
// overlap and a start-up reads its file at memory speed. Every step is a
// bijection of its lane, so a change in any one word always changes the sum.
inline uint64_t FileChecksum(const std::vector<unsigned char>& file, size_t stampAt) {
    static_assert(std::endian::native == std::endian::little, "words are read little-endian");
    constexpr uint64_t Mix = 0x9E3779B97F4A7C15ull;
    constexpr uint64_t Prime = 1099511628211ull;
    constexpr size_t Lanes = 8;
    constexpr size_t Block = 8 * Lanes;
    const unsigned char* bytes = file.data();
    const size_t size = file.size();
    const size_t stampEnd = stampAt + StampSize;
    uint64_t lane[Lanes];
    for (size_t k = 0; k < Lanes; ++k) lane[k] = 1469598103934665603ull + k * Mix;
    auto step = [](uint64_t& h, uint64_t v) { h = std::rotl((h ^ v) * Mix, 29); };
    size_t at = 0;
    for (; at + Block <= size; at += Block) {
        uint64_t v[Lanes];
        std::memcpy(v, bytes + at, Block);
        if (at < stampEnd && stampAt < at + Block) {
            // The stamp's bytes count as zero.
            unsigned char* b = reinterpret_cast<unsigned char*>(v);
            for (size_t i = 0; i < Block; ++i)
                if (at + i >= stampAt && at + i < stampEnd) b[i] = 0;
        }
        for (size_t k = 0; k < Lanes; ++k) step(lane[k], v[k]);
    }
    uint64_t hash = 1469598103934665603ull ^ size;
    for (uint64_t h : lane) hash = (hash ^ h) * Prime;
    for (; at < size; ++at) {
        const unsigned char byte = (at >= stampAt && at < stampEnd) ? 0 : bytes[at];
        hash = (hash ^ byte) * Prime;
    }
    return hash;
}

}  // namespace platform
