// The program file's checksum: any changed byte changes it, the stamp's own
// bytes never do.
#include <gtest/gtest.h>

#include <vector>

#include "platform/self_check.h"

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

}  // namespace
}  // namespace platform
