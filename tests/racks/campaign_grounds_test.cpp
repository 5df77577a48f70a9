// The campaign as built into the play folder: together its racks use every
// kind of ground the game knows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using namespace testing_support;

constexpr size_t HeaderBytes = 7;
constexpr int GroundBlocks = 146;
constexpr int FirstBadCode = 20;

std::vector<int16_t> ImageWords(const std::string& name) {
    const Bytes bytes = ReadBytes(std::string(PlayDir()) + "/" + name);
    std::vector<int16_t> words;
    // Words are stored low byte first: bytes 0x34, 0x12 read as 0x1234. A lone last byte is left
    // out, and a file of eight bytes or fewer gives no words.
    for (size_t i = HeaderBytes; i + 1 < bytes.size(); i += 2)
        words.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return words;
}

TEST(CampaignGrounds, EveryGroundCodeLiesInSomeRack) {
    const std::vector<int16_t> ground = ImageWords("ground.dat");
    ASSERT_EQ(ground.size(), static_cast<size_t>(GroundBlocks * 49));
    std::set<int> used;
    int racks = 0;
    // Counting stops at the first missing number, so a rack after a gap would not be looked at.
    for (int n = 1; FileExistsAt(std::string(PlayDir()) + "/rack" + std::to_string(n) + ".rbl");
         ++n, ++racks)
        for (int16_t block : ImageWords("rack" + std::to_string(n) + ".rbl")) {
            if (block < 0 || block >= GroundBlocks) continue;
            // The table holds one pixel position for all 146 blocks before the next: pixel 2 of
            // block 13 is at 13 + 146 * 2 = 305.
            for (int pixel = 0; pixel < 49; ++pixel)
                used.insert(ground[static_cast<size_t>(block + GroundBlocks * pixel)]);
        }
    ASSERT_GT(racks, 0);
    for (int code = 0; code < FirstBadCode; ++code)
        EXPECT_TRUE(used.count(code)) << "no rack holds ground code " << code;
}

}  // namespace
