/*
 * Checks the commands that page, reload, save, go to, copy, swap and scroll racks by calling the
 * editor's key handler in process. A test sets the shared editor state and the rack files, queues
 * the replies with Keys, and then sends one command through EditorKey. The replies must be queued
 * first, because EditorKey handles the questions and boxes before it returns; a box that gets no
 * key ends in ProgramExit. The checks then cover the grid, the changed mark, the files and often
 * the keys left over, which show whether a question was asked.
 */
#include "editor/flow/rack_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "editor/flow/editor_keys.h"
#include "editor/flow/rack_files.h"
#include "editor_fixture.h"
#include "library/settings/settings.h"
#include "platform/keyboard/keyboard.h"
#include "platform/program/program.h"
#include "platform/text/text.h"
#include "read_back.h"
#include "support/test_support.h"

using namespace editor;
using namespace library;

namespace ts = testing_support;

namespace {

// A control key arrives as one character whose code is the letter's place in the alphabet: C is 3,
// G is 7, L is 12, S is 19 and W is 23.
const std::string CtrlC{'\x03'}, CtrlG{'\x07'}, CtrlL{'\x0c'}, CtrlS{'\x13'}, CtrlW{'\x17'};

using RackCommands = EditorFixture;

// Rows are joined with a space so that the last word of one row and the first of the next stay
// apart when a message is broken over lines.
bool ScreenShows(const std::string& text) {
    std::string screen;
    for (const std::string& row : platform::TextScreenRows()) screen += row + " ";
    return ShowsWords(screen, text);
}

TEST_F(RackCommands, PagingStopsAtTheEnds) {
    const struct {
        int16_t rack;
        std::string key;
    } cases[] = {{1, KeyPgUp}, {99, KeyPgDn}};
    // The rack is marked as changed because only then would a page turn ask. The queued "y" is the
    // probe: a question would have taken it and saved the rack.
    for (const auto& c : cases) {
        EditorState().CurrentRack = c.rack;
        EditorState().RackChanged = 1;
        RackCell(2, 2) = 50;
        Keys({"y"});
        EditorKey(c.key);
        EXPECT_EQ(EditorState().CurrentRack, c.rack);
        EXPECT_EQ(RackCell(2, 2), 50);
        EXPECT_EQ(platform::InKey(), "y");  // nothing was asked
    }
    EXPECT_FALSE(ts::FileExistsAt(dir + "/RACK1.rbl"));
    EXPECT_FALSE(ts::FileExistsAt(dir + "/RACK99.rbl"));
}

// Each direction is tried with both answers from rack 5, so the rack reached must be 4 or 6
// whether or not the changes were kept.
TEST_F(RackCommands, PagingWithChangesAsks) {
    const struct {
        std::string key;
        const char* answer;
        int16_t to;
        bool saved;
    } cases[] = {{KeyPgDn, "n", 6, false},
                 {KeyPgDn, "y", 6, true},
                 {KeyPgUp, "n", 4, false},
                 {KeyPgUp, "y", 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The "y" rows leave this file behind. Without the removal, the next "n" row would find it
        // and fail its check that nothing was saved.
        std::filesystem::remove(dir + "/RACK5.rbl");
        LoadRack(5);
        EditorState().CurrentRack = 5;
        RackCell(2, 2) = 50;
        EditorState().RackChanged = 1;
        Keys({c.answer});
        EditorKey(c.key);
        EXPECT_EQ(EditorState().CurrentRack, c.to);
        // The grid now holds the neighbouring rack, so the 50 drawn in rack 5 must be gone from
        // it.
        EXPECT_EQ(RackCell(2, 2), 0);
        EXPECT_EQ(EditorState().RackChanged, 0);
        EXPECT_EQ(ts::FileExistsAt(dir + "/RACK5.rbl"), c.saved);
        if (c.saved) {
            // Index 92 is cell (2, 2): 2 + 45 * 2.
            EXPECT_EQ(StoredCells("RACK5.rbl")[92], 50);
        }
    }
}

// The file holds 7 and the grid 50. After "n" the reload brings back the 7; after "y" the 50 is
// saved first, so the same reload reads 50.
TEST_F(RackCommands, ReloadOffersTheChangesFirst) {
    const struct {
        const char* answer;
        int16_t after;
    } cases[] = {{"n", 7}, {"y", 50}};
    for (const auto& c : cases) {
        auto grid = std::vector<int16_t>(RackCells, 0);
        grid[92] = 7;
        // Written anew for each row, since a "y" overwrites the file with the 50.
        WriteRack("rack1.rbl", grid);
        LoadRack(1);
        RackCell(2, 2) = 50;
        EditorState().RackChanged = 1;
        Keys({c.answer});
        EditorKey(CtrlL);
        EXPECT_EQ(RackCell(2, 2), c.after) << c.answer;
        EXPECT_EQ(EditorState().RackChanged, 0);
    }
}

TEST_F(RackCommands, SaveWithoutChangesWritesNothing) {
    EditorState().CurrentRack = 3;
    // This key is for the message that nothing was changed. The empty queue below shows that the
    // message came up and took it.
    Keys({"o"});
    EditorKey(CtrlS);
    EXPECT_FALSE(ts::FileExistsAt(dir + "/RACK3.rbl"));
    EXPECT_EQ(platform::InKey(), "");

    // With a change the rack is written silently.
    RackCell(1, 1) = 19;
    EditorState().RackChanged = 1;
    Keys({"o"});
    EditorKey(CtrlS);
    EXPECT_EQ(StoredCells("RACK3.rbl")[46], 19);
    EXPECT_EQ(EditorState().RackChanged, 0);
    // The key is still waiting, so no message was shown this time.
    EXPECT_EQ(platform::InKey(), "o");
}

TEST_F(RackCommands, SaveWithoutChangesNamesTheRack) {
    EditorState().CurrentRack = 3;
    // No key closes the message, so the test run's time limit ends it and
    // leaves it on the screen.
    EXPECT_THROW(EditorKey(CtrlS), platform::ProgramExit);
    EXPECT_TRUE(ScreenShows("No changes made.  Rack 3 not saved."));
}

// Numbers are brought into 1 to 99: "0", "-5" and an empty reply all give 1, and "150" gives 99. A
// reply that is no number, such as "x", is refused and the prompt reads again, so the 7 after it
// counts.
TEST_F(RackCommands, GoToLimitsTheNumber) {
    const struct {
        std::vector<std::string> typed;
        int16_t rack;
    } cases[] = {{{"0"}, 1},       {{}, 1},          {{"-", "5"}, 1},       {{"1", "5", "0"}, 99},
                 {{"4", "2"}, 42}, {{"9", "9"}, 99}, {{"x", "\r", "7"}, 7}, {{"1"}, 1}};
    for (const auto& c : cases) {
        // Rack 20 is the result of no row, so a command that did nothing could not pass. With the
        // mark at 0 no question comes before the prompt to use up the typed keys.
        EditorState().CurrentRack = 20;
        EditorState().RackChanged = 0;
        Keys(c.typed);
        Keys({"\r"});
        EditorKey(CtrlG);
        EXPECT_EQ(EditorState().CurrentRack, c.rack) << c.typed.size();
    }
}

TEST_F(RackCommands, GoToShowsTheLimitAndLoads) {
    auto grid = std::vector<int16_t>(RackCells, 0);
    // Index 100 is cell (10, 2), as 10 + 45 * 2 = 100.
    grid[100] = 33;
    WriteRack("rack12.rbl", grid);
    Keys({"1", "2", "\r"});
    EditorKey(CtrlG);
    EXPECT_EQ(EditorState().CurrentRack, 12);
    EXPECT_EQ(CurrentGrid(), grid);
}

// A rack without a file counts as empty, so copying it clears both the grid and the current rack's
// file. The source is only read: no file for rack 8 may appear, in either spelling.
TEST_F(RackCommands, CopyFromAMissingRackWritesAnEmptyRack) {
    WriteRack("rack1.rbl", PatternGrid(0));
    LoadRack(1);
    Keys({"8", "\r"});
    EditorKey(CtrlC);
    EXPECT_EQ(EditorState().CurrentRack, 1);
    EXPECT_EQ(EditorState().RackChanged, 0);
    EXPECT_EQ(CurrentGrid(), std::vector<int16_t>(RackCells, 0));
    // The save goes to the existing lower-case name; a rack that has no file yet is saved in upper
    // case, as in RACK3.rbl above.
    EXPECT_EQ(StoredCells("rack1.rbl"), std::vector<int16_t>(1259, 0));
    EXPECT_FALSE(ts::FileExistsAt(dir + "/rack8.rbl"));
    EXPECT_FALSE(ts::FileExistsAt(dir + "/RACK8.rbl"));
}

TEST_F(RackCommands, CopyWithChangesAsksFirst) {
    const auto source = PatternGrid(200);
    WriteRack("rack9.rbl", source);
    // NO: nothing changes, nothing is read.
    RackCell(4, 4) = 21;
    EditorState().RackChanged = 1;
    Keys({"n", "9", "\r"});
    EditorKey(CtrlC);
    EXPECT_EQ(RackCell(4, 4), 21);
    EXPECT_EQ(EditorState().RackChanged, 1);
    EXPECT_FALSE(ts::FileExistsAt(dir + "/RACK1.rbl"));
    // The "9" meant for the prompt was not read, so "n" ended the command before the prompt
    // opened.
    EXPECT_EQ(platform::InKey(), "9");
    // Takes the leftover Enter out of the queue. Keys adds behind what is waiting, so the Enter
    // would otherwise reach the question ahead of the "y".
    platform::InKey();
    // YES: the change is saved, then the source overwrites it.
    Keys({"y", "9", "\r"});
    EditorKey(CtrlC);
    EXPECT_EQ(EditorState().RackChanged, 0);
    // A file holds 1259 cells, one fewer than the grid, so the last one is cut off before
    // comparing.
    EXPECT_EQ(StoredCells("RACK1.rbl"),
              std::vector<int16_t>(source.begin(), source.begin() + 1259));
    EXPECT_EQ(RackCell(4, 4), source[4 + 45 * 4]);
}

// Unlike a copy, a swap does not ask about unsaved changes: the first queued key already answers
// the prompt. The changes are not lost, because the grid as it stands becomes the other rack.
TEST_F(RackCommands, SwapExchangesTheFilesThroughRackZero) {
    const auto first = PatternGrid(0);
    const auto second = PatternGrid(2000);
    WriteRack("rack1.rbl", first);
    WriteRack("rack2.rbl", second);
    LoadRack(1);
    RackCell(1, 1) = -9;  // an unsaved change travels with the grid
    EditorState().RackChanged = 1;
    // Taken after the -9 is set, so the comparisons below fail if the swap used the old file of
    // rack 1 instead of the grid.
    auto edited = CurrentGrid();
    Keys({"2", "\r"});
    EditorKey(CtrlW);
    const auto stored = [](const std::vector<int16_t>& g) {
        return std::vector<int16_t>(g.begin(), g.begin() + 1259);
    };
    EXPECT_EQ(StoredCells("rack1.rbl"), stored(second));
    EXPECT_EQ(StoredCells("rack2.rbl"), stored(edited));
    // The scratch rack stays behind after a swap that worked, holding the grid that was moved out.
    EXPECT_EQ(StoredCells("RACK0.rbl"), stored(edited));
    EXPECT_EQ(CurrentGrid(), second);
    EXPECT_EQ(EditorState().CurrentRack, 1);
    EXPECT_EQ(EditorState().RackChanged, 0);
}

// The other rack is also the current one here, so the edit must come through the exchange and not
// be replaced by the older file contents.
TEST_F(RackCommands, SwapWithItselfSavesTheGrid) {
    WriteRack("rack1.rbl", PatternGrid(0));
    LoadRack(1);
    RackCell(5, 5) = 77;
    EditorState().RackChanged = 1;
    const auto edited = CurrentGrid();
    Keys({"1", "\r"});
    EditorKey(CtrlW);
    EXPECT_EQ(StoredCells("rack1.rbl"),
              std::vector<int16_t>(edited.begin(), edited.begin() + 1259));
    EXPECT_EQ(StoredCells("RACK0.rbl"),
              std::vector<int16_t>(edited.begin(), edited.begin() + 1259));
    auto expected = edited;
    expected[RackCells - 1] = 0;  // the file holds every cell but the last
    EXPECT_EQ(CurrentGrid(), expected);
    EXPECT_EQ(EditorState().RackChanged, 0);
}

// Rack 30 has no file, so rack 1 receives an empty rack and a new file takes the old contents of
// rack 1.
TEST_F(RackCommands, SwapToAMissingRackEmptiesTheCurrentOne) {
    WriteRack("rack1.rbl", PatternGrid(0));
    LoadRack(1);
    Keys({"3", "0", "\r"});
    EditorKey(CtrlW);
    EXPECT_EQ(StoredCells("rack1.rbl"), std::vector<int16_t>(1259, 0));
    EXPECT_EQ(StoredCells("RACK30.rbl")[50], PatternGrid(0)[50]);
    EXPECT_EQ(CurrentGrid(), std::vector<int16_t>(RackCells, 0));
}

TEST_F(RackCommands, ScrollsMarkTheRackChanged) {
    for (const std::string key : {"9", "0", "(", ")"}) {
        // Reset for each key, so that the mark seen below comes from this key and not from the one
        // before.
        EditorState().RackChanged = 0;
        EditorKey(key);
        EXPECT_EQ(EditorState().RackChanged, 1) << key;
    }
}

// A rack that cannot be read is never shown in place of the one being edited:
// its message comes in a box and the editor stays, grid and mark unchanged.
TEST_F(RackCommands, AnUnreadableRackLeavesTheEditorWhereItWas) {
    const struct {
        const char* name;
        std::string key;
        std::vector<std::string> answers;  // to the questions, the prompt and the box
        int16_t changedAfter;
        // This also explains changedAfter: once the grid is saved its mark is 0, and the failed
        // read afterwards does not set it again.
        bool savedFirst;  // the command saved the grid before it read the rack
    } cases[] = {
        {"PgDn, changes kept unsaved", KeyPgDn, {"n", "o"}, 1, false},
        {"PgDn, changes saved first", KeyPgDn, {"y", "o"}, 0, true},
        {"go to", CtrlG, {"n", "2", "\r", "o"}, 1, false},
        {"copy", CtrlC, {"y", "2", "\r", "o"}, 0, true},
        {"swap", CtrlW, {"2", "\r", "o"}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows with savedFirst create this file, and the rows after them check that it is absent.
        std::filesystem::remove(dir + "/RACK1.rbl");
        // Eight bytes are far too few for the 1259 cells of a rack, so reading runs past the end
        // of the file.
        ts::WriteText(dir + "/rack2.rbl", "ABCDEFGH");
        const auto edited = PatternGrid(300);
        std::copy(edited.begin(), edited.end(), EditorState().RackGrid.begin());
        EditorState().CurrentRack = 1;
        EditorState().RackChanged = 1;
        Keys(c.answers);
        EditorKey(c.key);
        // An empty queue shows that the final "o" was needed, that is, that the message box did
        // open.
        EXPECT_EQ(platform::InKey(), "") << "every answer was taken";
        EXPECT_EQ(EditorState().CurrentRack, 1);
        EXPECT_EQ(CurrentGrid(), edited);
        EXPECT_EQ(EditorState().RackChanged, c.changedAfter);
        EXPECT_EQ(ts::ReadText(dir + "/rack2.rbl"), "ABCDEFGH");
        EXPECT_EQ(ts::FileExistsAt(dir + "/RACK1.rbl"), c.savedFirst);
        // For the swap this means that the other rack is read before the scratch rack is written.
        EXPECT_FALSE(ts::FileExistsAt(dir + "/RACK0.rbl"));
    }
}

// Saves that fail: a folder stands where a rack file would be written.
class FailingSaves : public EditorFixture {
   protected:
    // The name has to be spelled as the save would spell it: upper case for a rack without a file.
    void Block(const std::string& name) { std::filesystem::create_directory(dir + "/" + name); }
};

// "y" asks for the save and "o" closes the box about its failure. Turning the page after that
// would throw away the only copy of the 50.
TEST_F(FailingSaves, PagingStaysOnTheRackWhenItsSaveFails) {
    Block("RACK1.rbl");
    RackCell(2, 2) = 50;
    EditorState().RackChanged = 1;
    Keys({"y", "o"});
    EditorKey(KeyPgDn);
    EXPECT_EQ(EditorState().CurrentRack, 1);
    EXPECT_EQ(RackCell(2, 2), 50);
    EXPECT_EQ(EditorState().RackChanged, 1);
}

TEST_F(FailingSaves, LeavingStaysWhenTheSaveFails) {
    Block("RACK1.rbl");
    RackCell(2, 2) = 50;
    EditorState().RackChanged = 1;
    Keys({"y", "o"});
    // Ending the program, or waiting for a key that never comes, would surface as an exception, so
    // a plain return means the editor is still running.
    EXPECT_NO_THROW(EditorKey(KeyEsc));
    EXPECT_EQ(RackCell(2, 2), 50);
    EXPECT_EQ(EditorState().RackChanged, 1);
}

// Rack 4 is read into the grid before the write to rack 1 fails. The mark must then be set, since
// the grid no longer matches what is on disk and the user can still save it.
TEST_F(FailingSaves, CopyKeepsTheCopiedRackAsAnUnsavedChange) {
    Block("RACK1.rbl");
    WriteRack("rack4.rbl", PatternGrid(0));
    Keys({"4", "\r", "o"});
    EditorKey(CtrlC);
    EXPECT_EQ(CurrentGrid(), PatternGrid(0));
    EXPECT_EQ(EditorState().RackChanged, 1);
}

// A swap is all or nothing: when the other rack cannot be read nothing is
// written, and when any write fails the files written before it get their old
// bytes back. The grid and its changed mark stay as the user had them.
TEST_F(FailingSaves, SwapIsAllOrNothing) {
    namespace fs = std::filesystem;
    // Leaves no write permission for anyone, while the file can still be read. The swap can
    // therefore load the rack and fails only when it comes to write it.
    const auto readOnly = [&](const std::string& name) {
        fs::permissions(dir + "/" + name, fs::perms::owner_read | fs::perms::group_read);
    };
    const struct {
        const char* name;
        bool scratchBefore;           // RACK0.rbl holds a rack of its own
        // Run after the racks of the row are laid out, as it damages, replaces or locks one of
        // them.
        std::function<void()> spoil;  // what makes the swap fail
        const char* message;          // in the box
    } cases[] = {
        {"the other rack is damaged", true, [&] { ts::WriteText(dir + "/rack2.rbl", "ABCDEFGH"); },
         "Input past end of file: rack2.rbl"},
        {"the other rack is a folder", false,
         [&] {
             fs::remove(dir + "/rack2.rbl");
             Block("rack2.rbl");
         },
         "Path/File access error: rack2.rbl"},
        {"the scratch rack cannot be written", true, [&] { readOnly("RACK0.rbl"); },
         "Permission denied: RACK0.rbl"},
        {"the other rack's file is read-only", true, [&] { readOnly("rack2.rbl"); },
         "Permission denied: rack2.rbl"},
        {"the other rack's file is read-only, no scratch before", false,
         [&] { readOnly("rack2.rbl"); }, "Permission denied: rack2.rbl"},
        {"the current rack's file is read-only", true, [&] { readOnly("rack1.rbl"); },
         "Permission denied: rack1.rbl"},
    };
    const auto edited = PatternGrid(500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous row: full permissions come back first, and remove_all also clears a
        // folder that stands in place of rack2.rbl.
        for (const char* name : {"RACK0.rbl", "rack1.rbl", "rack2.rbl"}) {
            if (fs::exists(dir + "/" + name))
                fs::permissions(dir + "/" + name, fs::perms::owner_all);
            fs::remove_all(dir + "/" + name);
        }
        WriteRack("rack1.rbl", PatternGrid(0));
        WriteRack("rack2.rbl", PatternGrid(2000));
        // Without a scratch rack beforehand, a failed swap has to remove the RACK0.rbl it made,
        // not just put bytes back.
        if (c.scratchBefore) WriteRack("RACK0.rbl", PatternGrid(900));
        c.spoil();
        // Maps each rack file's name to its bytes, so that an added or missing file shows up as
        // well as changed contents. Both spellings are collected, and folders are passed over.
        const auto racks = [&] {
            std::map<std::string, ts::Bytes> files;
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.is_regular_file() &&
                    (entry.path().filename().string().rfind("rack", 0) == 0 ||
                     entry.path().filename().string().rfind("RACK", 0) == 0))
                    files[entry.path().filename()] = ts::ReadBytes(entry.path());
            return files;
        };
        // Taken after spoil, so the damage itself belongs to the expected state.
        const auto before = racks();
        std::copy(edited.begin(), edited.end(), EditorState().RackGrid.begin());
        EditorState().RackChanged = 1;
        // The box is still up when the run's time runs out; its text is then on the screen.
        Keys({"2", "\r"});
        EXPECT_THROW(EditorKey(CtrlW), platform::ProgramExit);
        EXPECT_TRUE(ScreenShows(c.message)) << c.message;
        EXPECT_EQ(CurrentGrid(), edited);
        EXPECT_EQ(EditorState().RackChanged, 1);
        EXPECT_TRUE(racks() == before) << "a rack file changed";
        // ProgramExit ended the run in the middle of a box, so the next row needs a newly started
        // editor.
        StartEditor(platform::Options{});
    }
}

}  // namespace
