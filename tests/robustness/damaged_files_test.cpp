// The real programs, run headless over a folder with one damaged or missing
// file each: what the user sees (the message naming the file and its fault)
// and how the run ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;

// Enter answers the disk question; the title screen needs two keys to start.
constexpr const char* StartGame = "key Enter\nwait 4\nkey Space\nwait 0.5\nkey Space\nwait 1\n";
// Enter answers the disk question and Space closes the help screen, so that after the last wait
// the editor stands in its main loop. The text ends in a newline because the case's own script is
// appended straight to it.
constexpr const char* StartEditor = "key Enter\nwait 1\nkey Space\nwait 5\n";

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// One row of blocks on an otherwise empty grid. Cells are numbered col + 45 * row, so row 10 fills
// cells 451 to 493, and columns 0 and 44 stay zero.
Bytes PlayableRack() {
    // 45 columns by 28 rows make 1260 cells of two bytes, the 2520 data bytes that WholeGridBehind
    // counts on.
    std::vector<int16_t> grid(45 * 28, 0);
    for (int col = 1; col <= 43; ++col) grid[static_cast<size_t>(col + 45 * 10)] = 2;
    return testing_support::RackFile(grid);
}

// A memory image whose length field says more than the file holds.
Bytes CutShort(Bytes image) {
    // Only the tail goes. The length field stands near the front, at bytes 5 and 6, and keeps its
    // old value, so a reader that trusts it runs out of data.
    image.resize(image.size() / 2);
    return image;
}

// A palette of 256 entries of four bytes, all zero but for one value that is a single step too
// high.
Bytes PaletteWithBadEntry() {
    Bytes data(1024, 0);
    // Entries count from 0, so entry 17 starts at byte 68. The expected message names the same 17,
    // and the two must change together.
    data[4 * 17] = 64;  // red above 63
    return testing_support::MemoryImage(data);
}

// What stands in the file's place.
enum class Kind { File, Missing, Folder, Fifo, DevNull };

// One row of the table: which file is damaged and how, the keys to play, and what must come of it.
// The status also decides how the script is put together and where the test looks for the text.
struct DamagedCase {
    const char* name;
    // Picks the program to run and, where start keys are put before the script, which ones.
    bool editor;
    const char* file;
    Kind kind;
    // Written only for Kind::File; the other kinds ignore it and leave it empty. With Kind::File,
    // empty contents mean a file of no bytes.
    Bytes contents;
    const char* script;  // after the start, or the whole script when the start fails
    // 1 when the program ends itself over the fault, 3 when it is still running as the script runs
    // out. Only with 3 is shot.txt read.
    int status;
    std::vector<std::string> seen;         // in the output, or in shot.txt when the run goes on
    std::vector<std::string> absent = {};  // nowhere in what is seen
};

// A rack whose data are the whole grid, behind a length field that says `length`.
Bytes WholeGridBehind(uint16_t length) {
    Bytes image = PlayableRack();
    // Seven header bytes and the full grid. The size is set here whatever RackFile wrote, with
    // zeros for any cells added.
    image.resize(7 + 2520, 0);
    // The length is stored low byte first: 2521 is 0x09D9, so byte 5 gets 0xD9 and byte 6 gets
    // 0x09.
    image[5] = static_cast<uint8_t>(length & 0xFF);
    image[6] = static_cast<uint8_t>(length >> 8);
    return image;
}

// The fixture's ground table behind the length field 65535.
Bytes GroundBehindLongLength(const std::string& dir) {
    // Reads the good table from the folder, so it must run after the fixture is laid out and
    // before the test removes the file.
    Bytes image = testing_support::ReadBytes(dir + "/ground.dat");
    image.resize(7 + 14308, 0);
    image[5] = 0xFF;
    image[6] = 0xFF;
    return image;
}

// Builds the whole table afresh at each call. The test and the name generator both find a row by
// its index, so the order must not differ between calls. No test folder exists when the table is
// first built, which is why contents that depend on the fixture cannot be given here.
std::vector<DamagedCase> Cases() {
    Bytes badMarker = PlayableRack();
    badMarker[0] = 0xFC;
    // Ends before the length field, which begins at byte 5.
    const Bytes threeBytes = {0xFD, 0x00, 0x00};
    // Ends in the middle of the length field: the low byte is there, the high byte is not.
    const Bytes sixBytes = {0xFD, 0x00, 0x00, 0x00, 0x00, 0x10};
    // Puts the screen into shot.txt, where the test looks for the text when the run ends with
    // status 3.
    const char* const ShotRack = "shot shot.txt\n";
    // No keys for the title screen follow, since these runs are expected to end before it needs
    // them.
    const char* const Start = "key Enter\nwait 4\n";
    return {
        {"GroundMissing",
         false,
         "ground.dat",
         Kind::Missing,
         {},
         Start,
         1,
         {"File not found", "ground.dat"}},
        {"GroundBadMarker",
         false,
         "ground.dat",
         Kind::File,
         Text("not a memory image"),
         Start,
         1,
         {"Bad file format", "ground.dat"}},
        {"GroundSixBytes",
         false,
         "ground.dat",
         Kind::File,
         sixBytes,
         Start,
         1,
         {"Input past end of file", "ground.dat"}},
        {"GroundFolder",
         false,
         "ground.dat",
         Kind::Folder,
         {},
         Start,
         1,
         {"Path/File access error", "ground.dat"}},
        {"GroundFifo",
         false,
         "ground.dat",
         Kind::Fifo,
         {},
         Start,
         1,
         {"Path/File access error", "ground.dat"}},
        {"GroundDevNull",
         false,
         "ground.dat",
         Kind::DevNull,
         {},
         Start,
         1,
         {"Path/File access error", "ground.dat"}},
        // Filled in by the test from the fixture's own table.
        {"GroundLengthBeyondTheTable",
         false,
         "ground.dat",
         Kind::File,
         {},
         ShotRack,
         3,
         {},
         {"ground.dat"}},
        {"BlockSetCutShort",
         false,
         "TUMBIX.VGA",
         Kind::File,
         CutShort(testing_support::VgaImageSet(143, 7, 7, [](int n) { return n; })),
         Start,
         1,
         {"Input past end of file", "TUMBIX.VGA"}},
        {"BlockSetOneByte",
         false,
         "TUMBIX.VGA",
         Kind::File,
         Bytes{0xFD},
         Start,
         1,
         {"Input past end of file", "TUMBIX.VGA"}},
        {"BlockSetFolder",
         false,
         "TUMBIX.VGA",
         Kind::Folder,
         {},
         Start,
         1,
         {"Path/File access error", "TUMBIX.VGA"}},
        {"PaletteEntryNotAColour",
         false,
         "00000001.rgb",
         Kind::File,
         PaletteWithBadEntry(),
         Start,
         1,
         {"entry 17 is not a colour"}},
        {"PaletteFifo",
         false,
         "00000001.rgb",
         Kind::Fifo,
         {},
         Start,
         1,
         {"Path/File access error", "00000001.rgb"}},
        {"HighScoresShort",
         false,
         "TUMBIX.HSC",
         Kind::File,
         Text("AAA\r\n30\r\nBBB\r\n"),
         Start,
         1,
         {"Input past end of file", "TUMBIX.HSC"}},
        {"ConfigurationEmpty",
         false,
         "TUMBIX.CFG",
         Kind::File,
         {},
         Start,
         1,
         {"Input past end of file", "TUMBIX.CFG"}},
        {"InstructionsMissing",
         false,
         "TUMBIX.INS",
         Kind::Missing,
         {},
         "key Enter\nwait 4\nkey F1\nwait 1\n",
         1,
         {"File not found", "TUMBIX.INS"}},
        {"RackMissing",
         false,
         "rack1.rbl",
         Kind::Missing,
         {},
         ShotRack,
         3,
         {"File not found: rack1.rbl"}},
        {"RackCutShort",
         false,
         "rack1.rbl",
         Kind::File,
         CutShort(PlayableRack()),
         ShotRack,
         3,
         {"Input past end of file: rack1.rbl"}},
        {"RackEmpty",
         false,
         "rack1.rbl",
         Kind::File,
         {},
         ShotRack,
         3,
         {"Input past end of file: rack1.rbl"}},
        {"RackThreeBytes",
         false,
         "rack1.rbl",
         Kind::File,
         threeBytes,
         ShotRack,
         3,
         {"Input past end of file: rack1.rbl"}},
        {"RackFolder",
         false,
         "rack1.rbl",
         Kind::Folder,
         {},
         ShotRack,
         3,
         {"Path/File access error: rack1.rbl"}},
        {"RackFifo",
         false,
         "rack1.rbl",
         Kind::Fifo,
         {},
         ShotRack,
         3,
         {"Path/File access error: rack1.rbl"}},
        {"RackDevNull",
         false,
         "rack1.rbl",
         Kind::DevNull,
         {},
         ShotRack,
         3,
         {"Path/File access error: rack1.rbl"}},
        // Bytes 0 to 4 are not used, and a length beyond the grid takes the whole grid.
        {"RackOtherMarkerPlays",
         false,
         "rack1.rbl",
         Kind::File,
         badMarker,
         ShotRack,
         3,
         {},
         {"rack1.rbl"}},
        {"RackLength2521Plays",
         false,
         "rack1.rbl",
         Kind::File,
         WholeGridBehind(2521),
         ShotRack,
         3,
         {},
         {"rack1.rbl"}},
        {"RackLength65535Plays",
         false,
         "rack1.rbl",
         Kind::File,
         WholeGridBehind(65535),
         ShotRack,
         3,
         {},
         {"rack1.rbl"}},
        {"EditorRackOtherMarkerLoads",
         true,
         "rack1.rbl",
         Kind::File,
         badMarker,
         ShotRack,
         3,
         {},
         {"rack1.rbl"}},
        {"EditorRackLength65535Loads",
         true,
         "rack1.rbl",
         Kind::File,
         WholeGridBehind(65535),
         ShotRack,
         3,
         {},
         {"rack1.rbl"}},
        {"EditorRackCutShort",
         true,
         "rack1.rbl",
         Kind::File,
         CutShort(PlayableRack()),
         "wait 1\n",
         1,
         {"Input past end of file: rack1.rbl"}},
        {"EditorRackEmpty",
         true,
         "rack1.rbl",
         Kind::File,
         {},
         "wait 1\n",
         1,
         {"Input past end of file: rack1.rbl"}},
        {"EditorRackThreeBytes",
         true,
         "rack1.rbl",
         Kind::File,
         threeBytes,
         "wait 1\n",
         1,
         {"Input past end of file: rack1.rbl"}},
        {"EditorRackFolder",
         true,
         "rack1.rbl",
         Kind::Folder,
         {},
         "wait 1\n",
         1,
         {"Path/File access error: rack1.rbl"}},
        {"EditorRackFifo",
         true,
         "rack1.rbl",
         Kind::Fifo,
         {},
         "wait 1\n",
         1,
         {"Path/File access error: rack1.rbl"}},
    };
}

// The words of a text, however a box broke them into lines.
std::string Flowing(const std::string& seen) {
    std::string words;
    for (char ch : seen) {
        // A line break becomes a space, so words on two lines do not run together.
        const char c = (ch == '\n' || ch == '\r') ? ' ' : ch;
        // A space is dropped at the start and after another space: "not\r\n  found" becomes "not
        // found". The texts looked for must therefore have single spaces too.
        if (!(c == ' ' && (words.empty() || words.back() == ' '))) words += c;
    }
    return words;
}

// The parameter is an index into Cases(), not the case itself.
class DamagedFile : public ::testing::TestWithParam<size_t> {};

// Lays out a folder in good order, puts the damage in place of one file, runs the real program
// there and checks its exit status first, then the text it showed.
TEST_P(DamagedFile, IsNamedWithItsFault) {
    // A copy that can be changed, since one case gets its contents below.
    DamagedCase c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    const testing_support::TempDir dir("damaged");
    testing_support::LayOutFixture(dir);
    // Every case starts with a good rack, so when another file is damaged the rack cannot be the
    // cause of a failure. The rack cases replace it below.
    testing_support::WriteFile(dir + "/rack1.rbl", PlayableRack());
    // Matched by name: if the row in the table is renamed without this line, the case runs with an
    // empty file instead.
    if (std::string(c.name) == "GroundLengthBeyondTheTable")
        c.contents = GroundBehindLongLength(dir);
    const std::string path = dir + "/" + c.file;
    // The good file has to go first, because a folder, a fifo or a link cannot be made where a
    // file already stands. For Kind::Missing this is the whole damage.
    fs::remove(path);
    switch (c.kind) {
        case Kind::File:
            testing_support::WriteFile(path, c.contents);
            break;
        case Kind::Missing:
            break;
        case Kind::Folder:
            fs::create_directory(path);
            break;
        case Kind::Fifo:
            // Nothing ever writes to this fifo, so a plain blocking open for reading would wait
            // for good; the program has to refuse it instead.
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
            break;
        case Kind::DevNull:
            // Reading /dev/null gives no bytes, just like an empty file, yet the expected message
            // differs: access error here, end of file there.
            fs::create_symlink("/dev/null", path);
            break;
    }

    // A game case with status 1 brings its whole script, as InstructionsMissing does with its own
    // Enter and F1. An editor case with status 1 still gets the start keys, because its rack fails
    // after the start: EditorRackEmpty plays StartEditor and then "wait 1".
    const bool startsFails = c.status == 1 && !c.editor;
    std::string script =
        startsFails ? c.script : std::string(c.editor ? StartEditor : StartGame) + c.script;
    testing_support::RunResult r = testing_support::RunHeadless(
        c.editor ? testing_support::TileforgBinary() : testing_support::TumbixBinary(), dir,
        script);

    EXPECT_EQ(r.status, c.status) << r.output;
    // When the run goes on, the message stands on the screen and not necessarily in the output, so
    // both are searched.
    const std::string seen =
        c.status == 3 ? testing_support::ReadText(dir + "/shot.txt") + r.output : r.output;
    const std::string words = Flowing(seen);
    // Each part is looked for by itself, so a message and a file name given separately may stand
    // apart. With an empty list, the status and the absent texts carry the check.
    for (const std::string& part : c.seen)
        EXPECT_NE(words.find(part), std::string::npos) << part << " not in:\n" << seen;
    for (const std::string& part : c.absent)
        EXPECT_EQ(words.find(part), std::string::npos) << part << " in:\n" << seen;
}

// The range follows the size of the table, so a new row is run without any change here. Its name
// becomes part of the test's name and must be unique, with letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(EveryReader, DamagedFile, ::testing::Range<size_t>(0, Cases().size()),
                         [](const auto& info) { return std::string(Cases()[info.param].name); });

}  // namespace
