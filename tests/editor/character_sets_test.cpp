/*
 * Checks the tables that tie keys to blocks, then what the editor makes of them on the screen.
 * Each set is a key string and a row of block numbers read side by side, so position i of one
 * belongs to position i of the other. The table tests need no running editor; the others use
 * EditorFixture for a started platform and a loaded image set. The strip tests take their expected
 * pictures from the same tables, so they prove the drawing, while the table tests guard the
 * contents.
 */
#include "editor/output/character_sets.h"

#include <gtest/gtest.h>

#include <set>

#include "editor/flow/editor_keys.h"
#include "editor_fixture.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

using namespace editor;

namespace {

// Zero marks an unused strip slot, so block numbers must be nonzero exactly as far as the key
// string reaches. A key added without its block, or the reverse, fails here.
TEST(CharacterSetTables, KeyStringsAndBlocksHaveTheSameLength) {
    const size_t lengths[SetCount] = {34, 18, 28, 29, 30, 30, 30};
    for (int set = 0; set < SetCount; ++set) {
        SCOPED_TRACE(set + 1);
        EXPECT_EQ(CharacterSetKeys[set].size(), lengths[set]);
        for (size_t i = 0; i < StripSlots; ++i)
            EXPECT_EQ(CharacterSetBlocks[set][i] != 0, i < lengths[set]) << "position " << i + 1;
    }
}

// Comma, full stop, minus and space must mean the same block in whichever sets hold them. The
// blocks seen across all sets must cover 1 to 141, or some block could not be drawn from any set.
TEST(CharacterSetTables, EveryBlockHasAKeyAndTheCommonKeysAgree) {
    std::set<int> seen;
    for (int set = 0; set < SetCount; ++set) {
        for (size_t i = 0; i < CharacterSetKeys[set].size(); ++i) {
            const char key = CharacterSetKeys[set][i];
            const int block = CharacterSetBlocks[set][i];
            seen.insert(block);
            if (key == ',') {
                EXPECT_EQ(block, 11);
            }
            if (key == '.') {
                EXPECT_EQ(block, 1);
            }
            if (key == '-') {
                EXPECT_EQ(block, 13);
            }
            if (key == ' ') {
                EXPECT_EQ(block, 14);
            }
        }
    }
    for (int block = 1; block <= 141; ++block) EXPECT_TRUE(seen.count(block)) << block;
}

TEST(CharacterSetTables, PicturesOfBlocks) {
    // Numbers outside 1 to 141 share the blank picture 142, and so does block 14 although it lies
    // inside the range.
    const struct {
        int16_t block, picture;
    } cases[] = {{-3, 142}, {0, 142},   {1, 1},     {13, 13},   {14, 142},   {15, 15},
                 {93, 93},  {141, 141}, {142, 142}, {143, 142}, {32000, 142}};
    for (const auto& c : cases) EXPECT_EQ(PictureOfBlock(c.block), c.picture) << c.block;
}

using CharacterSets = EditorFixture;

// A block may stand in several sets, and the later entry decides its name. Block 8 is on the z key
// of set 2, whose strip spells it as a capital, yet its name is the small letter of a later entry.
// Blocks in no table give an empty name.
TEST_F(CharacterSets, KeyNamesComeFromTheLastOccurrence) {
    const struct {
        int16_t block;
        const char* name;
    } cases[] = {{8, "z"},  {9, "x"},  {12, "v"}, {100, "G"}, {101, "H"}, {14, " "},
                 {93, "M"}, {19, "Q"}, {11, ","}, {1, "."},   {127, "E"}, {0, ""},
                 {-1, ""},  {142, ""}, {500, ""}, {141, "]"}, {126, "B"}, {4, "Z"}};
    for (const auto& c : cases) EXPECT_EQ(KeyNameOf(c.block), c.name) << c.block;
}

TEST_F(CharacterSets, BuildingShowsTheLastSetNumber) {
    platform::ClearScreen();
    BuildCharacterSets();
    EXPECT_EQ(platform::TextScreenRows()[9].substr(9), " 7");
}

TEST_F(CharacterSets, SetKeysChangeTheSetInTurn) {
    // Enter steps forward and wraps from 7 to 1, Backspace steps back and wraps from 1 to 7, and a
    // digit jumps straight to its set. There is no set 8, so that key leaves set 3 current.
    const struct {
        int16_t from;
        const char* key;
        int16_t to;
    } cases[] = {{1, "\r", 2}, {7, "\r", 1}, {1, "\b", 7}, {4, "\b", 3},
                 {2, "5", 5},  {7, "1", 1},  {3, "8", 3}};
    for (const auto& c : cases) {
        EditorState().CurrentSet = c.from;
        EditorKey(c.key);
        EXPECT_EQ(EditorState().CurrentSet, c.to) << c.from << " " << c.key;
    }
}

// A slot shows its block's picture, whose colour is its block number in the
// fixture's image set; the blank picture is colour 142.
int SlotColour(int slot) {
    // Slots count from 1 and are 8 pixels apart, so slot 2 is read at x = 8 * 1 + 3 = 11.
    return platform::GetPixel(8 * (slot - 1) + 3, 185);
}

TEST_F(CharacterSets, StripShowsTheSetAndBlanksAfterIt) {
    // Set 1 fills 34 slots and set 2 just 18, so showing set 1 first puts pictures in slots 19 to
    // 34 that the second jump has to blank.
    JumpToCharacterSet(1);
    JumpToCharacterSet(2);
    for (int slot = 1; slot <= 18; ++slot)
        EXPECT_EQ(SlotColour(slot), PictureOfBlock(CharacterSetBlocks[1][slot - 1])) << slot;
    for (int slot = 19; slot <= 39; ++slot) EXPECT_EQ(SlotColour(slot), 142) << slot;
    // Set 2 has 18 keys but 17 show here: the last is the space, which the row text drops at its
    // end.
    EXPECT_EQ(platform::TextScreenRows()[24], "ZXCVASYHNM,.<>QW-");
}

TEST_F(CharacterSets, StripOfEverySet) {
    for (int16_t set = 1; set <= SetCount; ++set) {
        SCOPED_TRACE(set);
        JumpToCharacterSet(set);
        const std::string_view keys = CharacterSetKeys[set - 1];
        for (int slot = 1; slot <= 39; ++slot) {
            const int16_t block = static_cast<size_t>(slot) <= keys.size()
                                      ? CharacterSetBlocks[set - 1][slot - 1]
                                      : 0;
            EXPECT_EQ(SlotColour(slot), PictureOfBlock(block)) << slot;
        }
        std::string row = std::string(keys);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        EXPECT_EQ(platform::TextScreenRows()[24], row);
    }
}

}  // namespace
