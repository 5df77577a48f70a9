// The program file's checksum: any changed byte changes it, the stamp's own
// bytes never do.
#include <gtest/gtest.h>

#include <vector>

#include "platform/program/self_check.h"

namespace platform {
namespace {

std::vector<unsigned char> Bytes(size_t size) {
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    return bytes;
}

TEST(Checksum, EveryByteCountsButTheStamp) {
    struct Case {
        size_t size;
        size_t stampAt;
    } cases[] = {{24, 0}, {64, 60}, {100, 30}, {200, 192}, {1000, 500}, {1037, 1029}};
    for (const Case& c : cases) {
        std::vector<unsigned char> file = Bytes(c.size);
        const uint64_t sum = FileChecksum(file, c.stampAt);
        for (size_t i = 0; i < c.size; ++i) {
            std::vector<unsigned char> changed = file;
            changed[i] ^= 0x01;
            const bool inStamp = i >= c.stampAt && i < c.stampAt + StampSize;
            EXPECT_EQ(FileChecksum(changed, c.stampAt) == sum, inStamp)
                << "size " << c.size << " byte " << i;
        }
    }
}

TEST(Checksum, TheLengthCounts) {
    std::vector<unsigned char> file = Bytes(80);
    std::vector<unsigned char> longer = file;
    longer.push_back(0);
    EXPECT_NE(FileChecksum(file, 8), FileChecksum(longer, 8));
}

TEST(Checksum, TheStampIsFoundAfterItsMarker) {
    std::vector<unsigned char> file = Bytes(300);
    EXPECT_EQ(FindStamp(file), static_cast<size_t>(-1));
    std::copy(std::begin(StampMarker), std::end(StampMarker), file.begin() + 100);
    EXPECT_EQ(FindStamp(file), 100 + sizeof StampMarker);
    // A marker without room for the stamp after it is no slot.
    std::vector<unsigned char> tail = Bytes(40);
    std::copy(std::begin(StampMarker), std::end(StampMarker), tail.end() - 20);
    EXPECT_EQ(FindStamp(tail), static_cast<size_t>(-1));
}

// The search looks where the marker's '-' falls; every other byte must
// still match, and the first whole marker with room after it wins.
TEST(Checksum, TheFirstWholeMarkerWithRoomForTheStampIsTheSlot) {
    constexpr size_t npos = static_cast<size_t>(-1);
    constexpr size_t M = sizeof StampMarker;
    struct Case {
        const char* what;
        size_t size;
        std::vector<size_t> markers;  // where whole markers are put, in order
        size_t cutAt;                 // a marker whose last byte is changed (npos: none)
        size_t expected;
    } cases[] = {
        {"at the very start", 64, {0}, npos, M},
        {"ending where the stamp's room begins", 64, {64 - StampSize - M}, npos, 64 - StampSize},
        {"a byte too late", 64, {64 - StampSize - M + 1}, npos, npos},
        {"a near miss before the real one", 300, {200}, 100, 200 + M},
        {"only a near miss", 300, {}, 100, npos},
        {"the first of two", 300, {40, 150}, npos, 40 + M},
        {"another right where the first's stamp goes", 300, {40, 40 + M}, npos, 40 + M},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> file(c.size, '-');  // the byte the search looks for
        for (size_t at : c.markers)
            std::copy(std::begin(StampMarker), std::end(StampMarker), file.begin() + at);
        if (c.cutAt != npos) {
            std::copy(std::begin(StampMarker), std::end(StampMarker), file.begin() + c.cutAt);
            file[c.cutAt + M - 1] ^= 0x01;
        }
        EXPECT_EQ(FindStamp(file), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace platform
