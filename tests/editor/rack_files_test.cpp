/*
 * Exercises how the editor saves, loads and watches rack files, using real files in the fixture's
 * folder. Most tests put cells into the shared RackGrid and a value into RackChanged, call
 * SaveRack or LoadRack, then check the grid, the mark and the bytes on disk. Success clears the
 * mark, while a failure leaves grid, mark and file alone and shows a message that takes one key.
 * RackFileChangedOnDisk compares against what the last load or save saw, so those tests load
 * first.
 */
#include "editor/flow/rack_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "editor_fixture.h"
#include "platform/keyboard/keyboard.h"
#include "support/test_support.h"

using namespace editor;
using namespace library;

namespace ts = testing_support;

namespace {

using RackFiles = EditorFixture;

TEST_F(RackFiles, SaveWritesEveryCellButTheLast) {
    const auto grid = PatternGrid(0);
    std::copy(grid.begin(), grid.end(), EditorState().RackGrid.begin());
    // Cell (44, 27) is the last of the grid, at 44 + 45 * 27 = 1259. It is set after the pattern,
    // so the first 1259 cells still match it.
    RackCell(44, 27) = 77;
    EditorState().RackChanged = 1;
    EXPECT_EQ(SaveRack(3), 1);
    EXPECT_EQ(EditorState().RackChanged, 0);
    const ts::Bytes bytes = ts::ReadBytes(dir + "/RACK3.rbl");
    // A header of 7 bytes and 1259 cells of 2 bytes make 7 + 2518 = 2525. The header's last two
    // bytes hold the 2518, low byte first.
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
    // No second file may appear: the save has to go into the name already on disk.
    EXPECT_FALSE(ts::FileExistsAt(dir + "/RACK4.rbl"));
    // Cells lie row after row, 45 to a row, so (1, 1) is cell 1 + 45 = 46.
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
        // Sets the low byte of a cell and leaves the high byte 0. The values run from 1 to 100 and
        // start over at cell 100, so none can be mistaken for the -4 that fills the grid before
        // the load.
        for (size_t i = 0; i < data.size(); i += 2) data[i] = static_cast<uint8_t>(1 + i / 2 % 100);
        ts::WriteFile(dir + "/rack2.rbl", ts::MemoryImage(data));
        EditorState().RackGrid.fill(-4);
        EditorState().RackChanged = 1;
        LoadRack(2);
        EXPECT_EQ(EditorState().RackChanged, 0);
        for (size_t i = 0; i < RackCells; ++i) {
            // Cells the file does not reach keep their old -4: in the short case 20 bytes replace
            // cells 0 to 9 and cell 10 is the first left alone.
            const int16_t expected = i < c.cellsTaken ? static_cast<int16_t>(1 + i % 100) : -4;
            ASSERT_EQ(EditorState().RackGrid[i], expected) << i;
        }
    }
}

TEST_F(RackFiles, LoadOfAMissingRackEmptiesTheGrid) {
    EditorState().RackGrid.fill(5);
    EditorState().RackChanged = 1;
    // A missing file counts as an empty rack, not as a failure, so here the old cells do go and
    // the mark is cleared.
    LoadRack(5);
    EXPECT_EQ(CurrentGrid(), std::vector<int16_t>(RackCells, 0));
    EXPECT_EQ(EditorState().RackChanged, 0);
    EXPECT_FALSE(ts::FileExistsAt(dir + "/RACK5.rbl"));
    EXPECT_FALSE(ts::FileExistsAt(dir + "/rack5.rbl"));
}

TEST_F(RackFiles, ARackFileThatCannotBeReadIsRefusedWithItsMessage) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* message;
    } cases[] = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         "Path/File access error: rack7.rbl"},
        {"empty", [](const std::string& p) { ts::WriteFile(p, {}); },
         "Input past end of file: rack7.rbl"},
        {"three bytes",
         [](const std::string& p) {
             // Begins with the 0xFD of a saved rack but ends inside the 7-byte header.
             ts::WriteFile(p, {0xFD, 0, 0});
         },
         "Input past end of file: rack7.rbl"},
        {"eight bytes of text", [](const std::string& p) { ts::WriteText(p, "ABCDEFGH"); },
         "Input past end of file: rack7.rbl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves a folder under this name, which has to go before the next case can
        // write a file there. A path that does not exist yet is no error.
        std::filesystem::remove_all(dir + "/rack7.rbl");
        c.make(dir + "/rack7.rbl");
        RackGridCells grid;
        // Cells of 5 would betray a refused read that had already cleared or partly filled the
        // caller's grid.
        grid.fill(5);
        EXPECT_EQ(ReadRack(7, grid), c.message);
        EXPECT_EQ(std::vector<int16_t>(grid.begin(), grid.end()),
                  std::vector<int16_t>(RackCells, 5));
    }
}

TEST_F(RackFiles, ALoadThatFailsKeepsTheGridAndTheMark) {
    // An empty grid shown in place of a damaged file would later be saved over it.
    ts::WriteText(dir + "/rack7.rbl", "ABCDEFGH");
    EditorState().RackGrid.fill(5);
    EditorState().RackChanged = 1;
    // Queued before the load because the message is shown, and takes its key, inside LoadRack.
    Keys({"o"});  // closes the message
    EXPECT_EQ(LoadRack(7), 0);
    EXPECT_EQ(CurrentGrid(), std::vector<int16_t>(RackCells, 5));
    EXPECT_EQ(EditorState().RackChanged, 1);
    EXPECT_EQ(platform::InKey(), "");  // the message took its key
    EXPECT_EQ(ts::ReadText(dir + "/rack7.rbl"), "ABCDEFGH");
}

TEST_F(RackFiles, AFailedSaveKeepsTheGridAndTheMark) {
    // A folder under the rack's name makes the save fail. The file inside it shows that the save
    // does not clear the folder away to make room.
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

// Each thing that tells one state of the rack file from another, changed
// alone: the bytes (same size, time and inode), the time, the file (same
// bytes and time under a new inode), the size. Nothing changed, the file
// gone, or a folder in its place count as no change.
TEST_F(RackFiles, AChangeOnDiskIsSeenByAnyOfItsMarks) {
    namespace fs = std::filesystem;
    const std::string rack = dir + "/rack6.rbl";
    // Puts the old time back after a change, so that the change has to be noticed by some other
    // mark.
    const auto keepTime = [&](const std::function<void()>& change) {
        const auto time = fs::last_write_time(rack);
        change();
        fs::last_write_time(rack, time);
    };
    const struct {
        const char* name;
        std::function<void()> change;
        bool seen;
    } cases[] = {
        {"nothing", [] {}, false},
        {"one byte, in place",
         [&] {
             keepTime([&] {
                 ts::Bytes bytes = ts::ReadBytes(rack);
                 // Cells start at byte 7, so bytes 99 and 100 are cell 46 and this flips a bit in
                 // its high byte.
                 bytes[100] ^= 1;
                 // Opening with "r+b" writes over the existing file without truncating or
                 // replacing it, which keeps the inode.
                 std::FILE* f = std::fopen(rack.c_str(), "r+b");
                 std::fwrite(bytes.data(), 1, bytes.size(), f);
                 std::fclose(f);
             });
         },
         true},
        {"the time only",
         [&] { fs::last_write_time(rack, fs::last_write_time(rack) + std::chrono::seconds(5)); },
         true},
        {"the same bytes under a new inode",
         [&] {
             keepTime([&] {
                 // The copy exists beside the original before it takes over the name, so the two
                 // cannot share an inode.
                 fs::copy_file(rack, dir + "/copy");
                 fs::rename(dir + "/copy", rack);
             });
         },
         true},
        {"longer",
         [&] {
             keepTime([&] {
                 ts::Bytes bytes = ts::ReadBytes(rack);
                 bytes.push_back(0);
                 ts::WriteFile(rack, bytes);
             });
         },
         true},
        {"gone", [&] { fs::remove(rack); }, false},
        {"a folder in its place",
         [&] {
             fs::remove(rack);
             fs::create_directory(rack);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(rack);
        WriteRack("rack6.rbl", PatternGrid(6));
        EditorState().CurrentRack = 6;
        ASSERT_EQ(LoadRack(6), 1);
        // Must be false before the change, or a true afterwards would prove nothing about the
        // change.
        EXPECT_FALSE(RackFileChangedOnDisk(6));
        c.change();
        EXPECT_EQ(RackFileChangedOnDisk(6), c.seen);
    }
}

// The editor's own save is the state it compares with from then on.
TEST_F(RackFiles, ItsOwnSaveIsNoChange) {
    WriteRack("rack6.rbl", PatternGrid(6));
    EditorState().CurrentRack = 6;
    // Gives the editor a first state to compare with, which the save below then has to replace.
    ASSERT_EQ(LoadRack(6), 1);
    RackCell(3, 3) = 12;
    ASSERT_EQ(SaveRack(6), 1);
    EXPECT_FALSE(RackFileChangedOnDisk(6));
}
