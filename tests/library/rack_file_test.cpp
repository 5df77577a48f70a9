// The rack file's names, its packing of the grid, and reading and writing it
// with one message per fault.
#include "library/files/rack_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>

#include "platform/backend.h"
#include "platform/files/files.h"
#include "support/test_support.h"

using namespace library;

namespace {

namespace fs = std::filesystem;
namespace ts = testing_support;
using Grid = std::array<int16_t, RackCells>;

// Reading and writing use different capitals for the same file, though the ending stays small in
// both. A positive number gets no blank in front, and a negative one keeps its sign.
TEST(RackFileNames, NumbersWithoutBlanksInBothSpellings) {
    const struct {
        int16_t rack;
        const char* read;
        const char* write;
    } cases[] = {{0, "rack0.rbl", "RACK0.rbl"},
                 {7, "rack7.rbl", "RACK7.rbl"},
                 {10, "rack10.rbl", "RACK10.rbl"},
                 {99, "rack99.rbl", "RACK99.rbl"},
                 {-2, "rack-2.rbl", "RACK-2.rbl"}};
    for (const auto& c : cases) {
        EXPECT_EQ(RackFileName(c.rack), c.read);
        EXPECT_EQ(RackWriteName(c.rack), c.write);
    }
}

// The grid has 1260 cells of two bytes, of which 1259 are packed, hence 1259 * 2 = 2518 bytes. The
// chosen values show the byte order and the sign: 0x1234 gives 34 12, and -32768, which is 0x8000,
// gives 00 80.
TEST(RackFilePacking, LittleEndianWordsOfEveryCellButTheLast) {
    Grid grid{};
    grid[0] = 0x1234;
    grid[1] = -1;
    grid[2] = -32768;
    grid[SavedRackCells - 1] = 141;
    grid[RackCells - 1] = 77;  // never stored
    const std::vector<uint8_t> data = PackRackData(grid);
    ASSERT_EQ(data.size(), 2518u);
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 6),
              (std::vector<uint8_t>{0x34, 0x12, 0xFF, 0xFF, 0x00, 0x80}));
    EXPECT_EQ(data[data.size() - 2], 141);
    EXPECT_EQ(data[data.size() - 1], 0);
}

// Cells past the end of the data keep their old value. With an odd count the last byte lands in
// the low half of its cell: 0xFFF9 with 0x02 put in becomes 0xFF02, which is -254.
TEST(RackFilePacking, UnpackTakesWhatTheDataCover) {
    const struct {
        const char* name;
        std::vector<uint8_t> data;
        std::vector<int16_t> firstCells;  // after the call, from all -7 (0xFFF9)
    } cases[] = {
        {"low byte first", {0x34, 0x12, 0xFF, 0xFF}, {0x1234, -1, -7}},
        {"an odd last byte replaces the low byte only", {0x01, 0x00, 0x02}, {1, -254, -7}},
        {"no data leave the grid", {}, {-7, -7}},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.fill(-7);
        UnpackRackData(c.data, grid);
        EXPECT_EQ(std::vector<int16_t>(grid.begin(), grid.begin() + c.firstCells.size()),
                  c.firstCells)
            << c.name;
        EXPECT_EQ(grid[RackCells - 1], -7) << c.name;
    }
    // Data beyond the grid are not stored anywhere.
    std::vector<uint8_t> longer(RackGridBytes + 10, 0x01);
    Grid grid{};
    UnpackRackData(longer, grid);
    // Unpacking can fill the last cell although packing leaves it out, so 2520 bytes or more reach
    // every cell and the ten extra ones are dropped.
    EXPECT_EQ(grid[RackCells - 1], 0x0101);
}

// Runs each test inside a temporary folder of its own, so the bare file names used below land
// there. TearDown goes back to the old folder before the member folder_ is destroyed, so the
// process is not left standing in a removed directory.
class RackFileIo : public ::testing::Test {
   protected:
    void SetUp() override {
        platform::StartForTests();
        old_ = fs::current_path();
        folder_ = ts::TempDir("rack-file");
        dir_ = folder_.Path();
        fs::current_path(dir_);
    }
    void TearDown() override { fs::current_path(old_); }
    ts::TempDir folder_;
    std::string dir_;
    fs::path old_;
};

// A rack image of `dataBytes` bytes of the pattern 1, 2, 3 ... behind the
// length field `length`.
ts::Bytes RackImage(size_t dataBytes, uint16_t length) {
    std::vector<int16_t> words(dataBytes / 2);
    // The words count from 1 to 100 and then start again, so word 99 holds 100 and word 100 holds
    // 1. The tests work out the expected cells with the same formula.
    for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<int16_t>(1 + i % 100);
    ts::Bytes image = ts::MemoryImage(ts::Words(words));
    // The length field sits in bytes 5 and 6, low byte first, and is set apart from the real
    // amount of data so that the two can disagree.
    image[5] = static_cast<uint8_t>(length & 0xFF);
    image[6] = static_cast<uint8_t>(length >> 8);
    return image;
}

// The two kinds of fault beyond a missing file are things that aren't regular files and files with
// too few bytes. A header takes 7 bytes, so even six.rbl is too short. In text.rbl the letters F
// and G stand in the length field and read as 0x4746, or 18246 bytes, while a single byte follows.
TEST_F(RackFileIo, EachFaultHasOneMessageAndLeavesTheGrid) {
    fs::create_directory("folder.rbl");
    fs::create_symlink("/dev/null", "null.rbl");
    // Opening a pipe for reading normally blocks until somebody writes to it, so the loader has to
    // turn it away without waiting or this test would hang.
    ASSERT_EQ(mkfifo("pipe.rbl", 0644), 0);
    ts::WriteFile("empty.rbl", {});
    ts::WriteFile("three.rbl", {0xFD, 0, 0});
    ts::WriteFile("six.rbl", {0xFD, 0, 0, 0, 0, 0xD6});
    ts::WriteFile("cut.rbl", RackImage(100, 2518));
    ts::WriteText("text.rbl", "ABCDEFGH");
    const struct {
        const char* name;
        platform::ImageStatus status;
        const char* message;
    } cases[] = {
        {"none.rbl", platform::ImageStatus::NotFound, "File not found: none.rbl"},
        {"folder.rbl", platform::ImageStatus::AccessError, "Path/File access error: folder.rbl"},
        {"null.rbl", platform::ImageStatus::AccessError, "Path/File access error: null.rbl"},
        {"pipe.rbl", platform::ImageStatus::AccessError, "Path/File access error: pipe.rbl"},
        {"empty.rbl", platform::ImageStatus::Short, "Input past end of file: empty.rbl"},
        {"three.rbl", platform::ImageStatus::Short, "Input past end of file: three.rbl"},
        {"six.rbl", platform::ImageStatus::Short, "Input past end of file: six.rbl"},
        {"cut.rbl", platform::ImageStatus::Short, "Input past end of file: cut.rbl"},
        {"text.rbl", platform::ImageStatus::Short, "Input past end of file: text.rbl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid;
        // A known value in every cell shows whether a failed read has touched the grid; its first
        // and last cells are looked at.
        grid.fill(5);
        const RackFileRead read = LoadRackFile(c.name, grid);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.message, c.message);
        EXPECT_EQ(grid[0], 5);
        EXPECT_EQ(grid[RackCells - 1], 5);
    }
}

// The bytes needed are the smaller of the length field and the grid's 2520, so a length of 65535
// passes once 2520 bytes are there, and bytes after those are ignored. Header bytes 0 to 4 don't
// matter. A short length that the data do cover is no fault: 20 bytes fill 10 cells and leave the
// other 1250 alone.
TEST_F(RackFileIo, WholeGridsAreReadWhateverTheFirstBytesAndTheLengthBeyond) {
    ts::Bytes otherHeader = RackImage(2518, 2518);
    otherHeader[0] = 0x00;
    otherHeader[2] = 0x41;
    otherHeader[4] = 0x42;
    const struct {
        const char* name;
        ts::Bytes bytes;
        size_t cellsTaken;
    } cases[] = {
        {"written by the editor", RackImage(2518, 2518), 1259},
        {"other header bytes 0 to 4", otherHeader, 1259},
        {"length 2521, whole grid", RackImage(2520, 2521), 1260},
        {"length 65535, whole grid", RackImage(2520, 65535), 1260},
        {"length 65535, more data than the grid", RackImage(3000, 65535), 1260},
        {"a short length", RackImage(20, 20), 10},
        {"length 0", RackImage(0, 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ts::WriteFile("rack.rbl", c.bytes);
        Grid grid;
        grid.fill(-4);
        const RackFileRead read = LoadRackFile("rack.rbl", grid);
        EXPECT_EQ(read.status, platform::ImageStatus::Ok);
        EXPECT_EQ(read.message, "");
        for (size_t i = 0; i < grid.size(); ++i)
            ASSERT_EQ(grid[i], i < c.cellsTaken ? static_cast<int16_t>(1 + i % 100) : -4) << i;
    }
}

TEST_F(RackFileIo, SavedRacksReadBackAndFailuresAreNamed) {
    Grid grid{};
    // The values climb from -20000 to 1259 * 37 - 20000 = 26583, so no two cells are equal and
    // both signs occur. Up to cell 540 the unsigned difference wraps round, and the cast brings it
    // back as a negative number.
    for (size_t i = 0; i < grid.size(); ++i) grid[i] = static_cast<int16_t>(i * 37 - 20000);
    ASSERT_EQ(SaveRackFile("RACK3.rbl", grid), "");
    const ts::Bytes bytes = ts::ReadBytes(dir_ + "/RACK3.rbl");
    ASSERT_EQ(bytes.size(), 2525u);
    EXPECT_EQ(bytes[0], 0xFD);
    // The shift binds tighter than the or, so this puts the low byte first: 0xD6 and 0x09 make
    // 0x09D6, which is 2518.
    EXPECT_EQ(bytes[5] | bytes[6] << 8, 2518);
    Grid back;
    back.fill(9);
    // The file was saved as RACK3.rbl and is asked for in small letters, so the loader has to find
    // names without regard to case.
    EXPECT_EQ(LoadRackFile("rack3.rbl", back).message, "");
    EXPECT_TRUE(std::equal(grid.begin(), grid.end() - 1, back.begin()));
    EXPECT_EQ(back[RackCells - 1], 9) << "the last cell is not stored";

    fs::permissions("RACK3.rbl", fs::perms::owner_read);
    EXPECT_EQ(SaveRackFile("RACK3.rbl", grid), "Permission denied: RACK3.rbl");
    // A save that is refused must leave the earlier file byte for byte as it was.
    EXPECT_EQ(ts::ReadBytes(dir_ + "/RACK3.rbl"), bytes);
}

}  // namespace
