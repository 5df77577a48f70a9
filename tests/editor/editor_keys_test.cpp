/*
 * Drives the editor through its key handler and checks the grid, cursor, change flag and screen
 * that result. Most tests set the state directly and call EditorKey once per case, while the
 * window-closing tests run EditorMainLoop with scripted answers. Leaving the editor arrives as a
 * ProgramExit exception, which the tests catch to read the status. Keys that answer a question or
 * end a wait must be queued before the call that will read them.
 */
#include "editor/flow/editor_keys.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/output/character_sets.h"
#include "editor/output/editor_screen.h"
#include "editor_fixture.h"
#include "library/settings/settings.h"
#include "platform/backend.h"
#include "platform/keyboard/keyboard.h"
#include "platform/program/program.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"
#include "support/test_support.h"

using namespace editor;
using namespace library;

namespace {

using EditorKeys = EditorFixture;

// The cursor lives in columns 1 to 43 and rows 1 to 25. An arrow at the edge wraps to the other
// end of the same row or column: up from row 1 gives row 25, with the column kept. The remaining
// keys here must leave the cursor alone, and none of them may mark the rack as changed.
TEST_F(EditorKeys, CursorMovesWrapWithinTheRowOrColumn) {
    const struct {
        int16_t col, row;
        std::string key;
        int16_t toCol, toRow;
    } cases[] = {
        {1, 1, KeyUp, 1, 25},     {5, 25, KeyDown, 5, 1},   {1, 7, KeyLeft, 43, 7},
        {43, 7, KeyRight, 1, 7},  {9, 9, KeyUp, 9, 8},      {9, 9, KeyDown, 9, 10},
        {9, 9, KeyLeft, 8, 9},    {9, 9, KeyRight, 10, 9},  {30, 20, KeyHome, 1, 1},
        {30, 20, KeyEnd, 1, 25},  {30, 20, KeyTab, 30, 20}, {30, 20, KeyIns, 30, 20},
        {30, 20, KeyDel, 30, 20}, {30, 20, KeyF2, 30, 20},  {30, 20, KeyF12, 30, 20},
        {30, 20, "8", 30, 20},    {30, 20, "/", 30, 20},
    };
    for (const auto& c : cases) {
        EditorState().CursorColumn = c.col;
        EditorState().CursorRow = c.row;
        EditorKey(c.key);
        EXPECT_EQ(EditorState().CursorColumn, c.toCol) << c.col << "," << c.row;
        EXPECT_EQ(EditorState().CursorRow, c.toRow) << c.col << "," << c.row;
    }
    EXPECT_EQ(EditorState().RackChanged, 0);
}

TEST_F(EditorKeys, DrawingKeysPutTheirSetsBlocks) {
    // The same key draws different blocks in different sets: z gives 4 in set 1 and 8 in set 2.
    // The last case is a key of two characters, NUL and code 16, because the braces list
    // characters and not a count.
    const struct {
        int16_t set;
        std::string key;
        int16_t block;  // 0: the key draws nothing
    } cases[] = {
        {1, "q", 19},  {1, "Q", 19},
        {1, "z", 4},   {2, "z", 8},
        {2, "M", 93},  {2, "m", 93},
        {3, "f", 59},  {4, "[", 87},
        {5, "B", 126}, {5, "G", 100},
        {5, "Z", 8},   {5, "v", 12},
        {6, "e", 127}, {7, ";", 139},
        {7, "]", 141}, {1, ",", 11},
        {3, ".", 1},   {4, "-", 13},
        {1, "8", 0},   {1, "/", 0},
        {2, "P", 0},   {1, std::string{'\0', 16}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.set) + " " + c.key);
        EditorStateRecord& s = EditorState();
        s.CurrentSet = c.set;
        s.CursorColumn = 10;
        s.CursorRow = 4;
        s.RackChanged = 0;
        // No key draws -7, so a cell left untouched can be told from one that was erased to 0.
        RackCell(10, 4) = -7;
        EditorKey(c.key);
        if (c.block == 0) {
            EXPECT_EQ(RackCell(10, 4), -7);
            EXPECT_EQ(s.CursorColumn, 10);
            EXPECT_EQ(s.RackChanged, 0);
        } else {
            EXPECT_EQ(RackCell(10, 4), c.block);
            EXPECT_EQ(s.CursorColumn, 11);
            EXPECT_EQ(s.RackChanged, 1);
            // Blocks are 7 pixels wide, so 7 * 10 + 3 = 73 and 7 * 4 + 3 = 31 fall inside cell
            // 10,4. The fixture's pictures carry their own number as colour, which makes one pixel
            // enough to identify the block.
            EXPECT_EQ(platform::GetPixel(73, 31), PictureOfBlock(c.block));
        }
    }
}

TEST_F(EditorKeys, DrawingAndErasingOnTheLastColumnWrapToTheFirst) {
    EditorStateRecord& s = EditorState();
    for (const std::string key : {"w", " "}) {
        s.CursorColumn = 43;
        s.CursorRow = 12;
        EditorKey(key);
        EXPECT_EQ(s.CursorColumn, 1);
        EXPECT_EQ(s.CursorRow, 12);
    }
    // Both keys acted on this cell, and the space came last, so the block drawn by w must be gone
    // again.
    EXPECT_EQ(RackCell(43, 12), 0);
}

// The space key stores 0 in the grid, although the set tables pair it with block 14. Both show as
// the blank picture 142, so the pixel alone could not tell them apart.
TEST_F(EditorKeys, SpaceErasesTheCell) {
    EditorStateRecord& s = EditorState();
    s.CursorColumn = 2;
    s.CursorRow = 3;
    RackCell(2, 3) = 44;
    EditorKey(" ");
    EXPECT_EQ(RackCell(2, 3), 0);
    EXPECT_EQ(s.CursorColumn, 3);
    EXPECT_EQ(s.RackChanged, 1);
    EXPECT_EQ(platform::GetPixel(15, 22), 142);
}

TEST_F(EditorKeys, StatusShowsKeyNameAndRackNumber) {
    EditorStateRecord& s = EditorState();
    RackCell(1, 1) = 93;
    s.CursorColumn = 1;
    s.CursorRow = 1;
    ShowStatus();
    // The rack number stands at column 37 of row 23 and the key name right below it, on the row
    // whose left part holds the strip's keys.
    EXPECT_EQ(platform::TextScreenRows()[23].substr(37), "1");
    EXPECT_EQ(platform::TextScreenRows()[24].substr(37), "M");
    // An empty cell has no key name: the letter before stays.
    s.CursorColumn = 2;
    ShowStatus();
    EXPECT_EQ(platform::TextScreenRows()[24].substr(37), "M");
    // A block beyond the tables also has none.
    RackCell(2, 1) = 900;
    ShowStatus();
    EXPECT_EQ(platform::TextScreenRows()[24].substr(37), "M");
}

TEST_F(EditorKeys, CursorPictureComesAndGoes) {
    EditorStateRecord& s = EditorState();
    RackCell(4, 5) = 20;
    RedrawRack();
    s.CursorColumn = 4;
    s.CursorRow = 5;
    DrawCursor();
    // The cell holds block 20, so colour 93 comes from the cursor's picture; hiding the cursor has
    // to bring the cell's own block back.
    EXPECT_EQ(platform::GetPixel(30, 37), 93);
    HideCursor();
    EXPECT_EQ(platform::GetPixel(30, 37), 20);
}

TEST_F(EditorKeys, HelpKeyShowsHelpAndRedrawsEverything) {
    RackCell(5, 5) = 30;
    // Queued first because the help waits for a key; without it the test would hang until the idle
    // limit.
    Keys({"x"});
    EditorKey(KeyF1);
    // Block 30 was put in the grid without drawing it, so its colour here proves that the rack was
    // drawn again from the grid.
    EXPECT_EQ(platform::GetPixel(37, 37), 30);
    // This is slot 1 of the strip, which shows block 19, the Q of set 1.
    EXPECT_EQ(platform::GetPixel(3, 185), 19);
    EXPECT_EQ(platform::TextScreenRows()[24].substr(0, 4), "QWER");
}

TEST_F(EditorKeys, LeavingWithoutChangesEndsAtOnce) {
    for (const std::string& key : {std::string{'\x18'}, KeyEsc}) {
        Keys({"y"});  // would answer a question, if one came
        try {
            EditorKey(key);
            FAIL() << "did not end";
        } catch (const platform::ProgramExit& exit) {
            EXPECT_EQ(exit.status, 0);
        }
        // The unread key shows that no question was asked. Reading it also empties the queue for
        // the next round.
        EXPECT_EQ(platform::InKey(), "y");
    }
}

TEST_F(EditorKeys, LeavingWithChangesAsks) {
    const struct {
        const char* answer;
        bool saved;
    } cases[] = {{"n", false}, {"y", true}};
    for (const auto& c : cases) {
        // Removed in each round, so that the file's existence afterwards tells whether this answer
        // saved the rack.
        std::filesystem::remove(dir + "/RACK1.rbl");
        EditorState().RackChanged = 1;
        RackCell(3, 3) = 21;
        Keys({c.answer});
        try {
            EditorKey(KeyEsc);
            FAIL() << "did not end";
        } catch (const platform::ProgramExit& exit) {
            EXPECT_EQ(exit.status, 0);
        }
        EXPECT_EQ(testing_support::FileExistsAt(dir + "/RACK1.rbl"), c.saved) << c.answer;
    }
}

}  // namespace

namespace {

using ClosingTheWindow = EditorFixture;

TEST_F(ClosingTheWindow, ActsAsCtrlX) {
    const struct {
        const char* answer;
        bool saved;
    } cases[] = {{"n", false}, {"y", true}};
    for (const auto& c : cases) {
        std::filesystem::remove(dir + "/RACK1.rbl");
        // The answer comes once the question is up.
        testing_support::WriteText(dir + "/answer.keys",
                                   std::string("wait 1\nkey ") + c.answer + "\n");
        platform::Options options;
        options.keysFile = dir + "/answer.keys";
        StartEditor(options);
        platform::SetCloseAction(platform::CloseAction::Report);
        platform::RequestClose();
        // Set after StartEditor, which would reset it. Without an unsaved change the editor would
        // leave without asking, and the scripted answer would go unused.
        EditorState().RackChanged = 1;
        RackCell(3, 3) = 21;
        // Stays -1 if the loop returns without ending the program, which the check for 0 then
        // reports.
        int status = -1;
        try {
            EditorMainLoop();
        } catch (const platform::ProgramExit& exit) {
            status = exit.status;
        }
        EXPECT_EQ(status, 0) << c.answer;
        EXPECT_EQ(testing_support::FileExistsAt(dir + "/RACK1.rbl"), c.saved) << c.answer;
    }
}

TEST_F(ClosingTheWindow, AFailedSaveGoesBackToEditing) {
    // A read-only rack file is not replaced, whoever runs the editor.
    testing_support::WriteFile(dir + "/RACK1.rbl", testing_support::RackFile(PatternGrid(0)));
    std::filesystem::permissions(dir + "/RACK1.rbl", std::filesystem::perms::owner_read);
    // YES to the save, OK to its failure; then a drawing key, and Esc with NO.
    testing_support::WriteText(dir + "/answer.keys",
                               "wait 1\nkey y\nwait 1\nkey o\nwait 1\nkey q\nwait 1\nkey Esc\n"
                               "wait 1\nkey n\n");
    platform::Options options;
    options.keysFile = dir + "/answer.keys";
    StartEditor(options);
    platform::SetCloseAction(platform::CloseAction::Report);
    platform::RequestClose();
    // An unsaved change: the grid no longer matches the file.
    RackCell(2, 2) = static_cast<int16_t>(RackCell(2, 2) + 1);
    // The flag is what makes the editor ask; changing the cell directly does not go through the
    // key handler that sets it.
    EditorState().RackChanged = 1;
    int status = -1;
    try {
        EditorMainLoop();
    } catch (const platform::ProgramExit& exit) {
        status = exit.status;
    }
    EXPECT_EQ(status, 0);
    // The q of the script drew block 19 at the cursor, so editing did go on after the failed save.
    EXPECT_EQ(RackCell(1, 1), 19);
    const auto old = PatternGrid(0);
    // The grid in memory is longer than the file, which stores its first 45 * 27 + 44 = 1259
    // cells. They must still be the old pattern, untouched by the failed save.
    EXPECT_EQ(StoredCells("RACK1.rbl"), std::vector<int16_t>(old.begin(), old.begin() + 1259));
}

}  // namespace
