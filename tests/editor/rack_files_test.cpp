#include "editor/rack_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor_fixture.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace ts = testing_support;

namespace {

using RackFiles = EditorFixture;

TEST(RackFileNames, NumbersWithoutBlanks) {
    const struct {
        int16_t rack;
        const char* read;
        const char* write;
    } cases[] = {{0, "rack0.rbl", "RACK0.rbl"},
                 {7, "rack7.rbl", "RACK7.rbl"},
                 {10, "rack10.rbl", "RACK10.rbl"},
                 {99, "rack99.rbl", "RACK99.rbl"}};
    for (const auto& c : cases) {
        EXPECT_EQ(RackReadName(c.rack), c.read);
        EXPECT_EQ(RackWriteName(c.rack), c.write);
    }
}

TEST_F(RackFiles, SaveWritesEveryCellButTheLast) {
    const auto grid = PatternGrid(0);
    std::copy(grid.begin(), grid.end(), EditorState().RackGrid.begin());
    RackCell(44, 27) = 77;
    EditorState().RackChanged = 1;
    EXPECT_EQ(SaveRack(3), 1);
    EXPECT_EQ(EditorState().RackChanged, 0);
    const ts::Bytes bytes = ts::ReadBytes(dir + "/RACK3.rbl");
    ASSERT_EQ(bytes.size(), 2525u);
    EXPECT_EQ(bytes[0], 0xFD);
    EXPECT_EQ(bytes[5] | (bytes[6] << 8), 2518);
    EXPECT_EQ(StoredCells("RACK3.rbl"), std::vector<int16_t>(grid.begin(), grid.begin() + 1259));
}

TEST_F(RackFiles, SaveReusesANameThatDiffersInCase) {
    WriteRack("rack4.rbl", PatternGrid(5));
    EditorState().RackGrid.fill(0);
    RackCell(1, 1) = 9;
    ASSERT_EQ(SaveRack(4), 1);
    EXPECT_FALSE(ts::FileExistsAt(dir + "/RACK4.rbl"));
    EXPECT_EQ(StoredCells("rack4.rbl")[46], 9);
}

TEST_F(RackFiles, LoadDoesNotEmptyFirstAndCutsLongFiles) {
    const struct {
        const char* name;
        size_t dataBytes;   // the length field and the bytes that follow
        size_t cellsTaken;  // cells the load replaces
    } cases[] = {
        {"short", 20, 10}, {"saved", 2518, 1259}, {"whole", 2520, 1260}, {"longer", 4000, 1260}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ts::Bytes data(c.dataBytes);
        for (size_t i = 0; i < data.size(); i += 2) data[i] = static_cast<uint8_t>(1 + i / 2 % 100);
        ts::WriteFile(dir + "/rack2.rbl", ts::MemoryImage(data));
        EditorState().RackGrid.fill(-4);
        EditorState().RackChanged = 1;
        LoadRack(2);
        EXPECT_EQ(EditorState().RackChanged, 0);
        for (size_t i = 0; i < RackCells; ++i) {
            const int16_t expected = i < c.cellsTaken ? static_cast<int16_t>(1 + i % 100) : -4;
            ASSERT_EQ(EditorState().RackGrid[i], expected) << i;
        }
    }
}

TEST_F(RackFiles, LoadOfAMissingRackEmptiesTheGrid) {
    EditorState().RackGrid.fill(5);
    EditorState().RackChanged = 1;
    LoadRack(5);
    EXPECT_EQ(CurrentGrid(), std::vector<int16_t>(RackCells, 0));
    EXPECT_EQ(EditorState().RackChanged, 0);
    EXPECT_FALSE(ts::FileExistsAt(dir + "/RACK5.rbl"));
    EXPECT_FALSE(ts::FileExistsAt(dir + "/rack5.rbl"));
}

TEST_F(RackFiles, ARackFileThatCannotBeReadEndsTheEditor) {
    // The search finds the file rack7.rbl, but the name rule gives the read the
    // folder spelt RACK7.rbl (first in byte order): an empty grid shown in its
    // place would later be saved over the real rack.
    const auto grid = PatternGrid(0);
    WriteRack("rack7.rbl", grid);
    std::filesystem::create_directory(dir + "/RACK7.rbl");
    EditorState().RackGrid.fill(5);
    try {
        LoadRack(7);
        FAIL() << "did not end";
    } catch (const platform::ProgramExit& exit) {
        EXPECT_EQ(exit.status, 1);
    }
    EXPECT_EQ(StoredCells("rack7.rbl"), std::vector<int16_t>(grid.begin(), grid.begin() + 1259));
}

TEST_F(RackFiles, AFailedSaveKeepsTheGridAndTheMark) {
    std::filesystem::create_directory(dir + "/RACK6.rbl");
    ts::WriteText(dir + "/RACK6.rbl/inside", "kept");
    EditorState().RackGrid.fill(0);
    RackCell(3, 3) = 40;
    EditorState().RackChanged = 1;
    Keys({"o"});  // closes the message
    EXPECT_EQ(SaveRack(6), 0);
    EXPECT_EQ(RackCell(3, 3), 40);
    EXPECT_EQ(EditorState().RackChanged, 1);
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/RACK6.rbl"));
    EXPECT_EQ(ts::ReadText(dir + "/RACK6.rbl/inside"), "kept");
    EXPECT_EQ(platform::InKey(), "");  // the message took its key
}

}  // namespace
