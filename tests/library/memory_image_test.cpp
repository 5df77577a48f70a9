/*
 * Checks that UnpackWords joins bytes in pairs, low byte first, into signed 16-bit words, and
 * stops where either the bytes or the words run out.
 */
#include "library/files/memory_image.h"

#include <gtest/gtest.h>

#include <vector>

using namespace library;

namespace {

TEST(UnpackWords, TakesLittleEndianWordsAsFarAsBothSidesReach) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t wordCount;
        std::vector<int16_t> expected;  // the words after the call, from all 7s
    } cases[] = {
        {"low byte first", {0x34, 0x12, 0xFF, 0xFF}, 2, {0x1234, -1}},
        {"top bit gives a negative word", {0x00, 0x80}, 1, {-32768}},
        {"an odd last byte is no word", {0x01, 0x00, 0x02}, 2, {1, 7}},
        {"fewer words than bytes", {0x01, 0x00, 0x02, 0x00}, 1, {1}},
        {"no bytes leave the words", {}, 2, {7, 7}},
    };
    for (const auto& c : cases) {
        // Words the call does not reach must still be 7: three bytes fill one word and leave the
        // second alone.
        std::vector<int16_t> words(c.wordCount, 7);
        UnpackWords(c.bytes, words);
        EXPECT_EQ(words, c.expected) << c.name;
    }
}

}  // namespace
