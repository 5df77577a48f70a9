/*
 * Opens dialog boxes of various sizes, modes and borders and checks what they draw, which keys
 * they accept and what they leave behind. The usual path is to set a mode, paint a pattern, copy
 * the pixels, run a box and compare the pixels again. Mode, region table, settings and key queue
 * are shared between boxes, so loops over cases reset what an earlier case may have left. Keys are
 * supplied before a call that waits, because the call does not return until its box closes.
 */
#include "library/screen/dialog_box.h"

#include "library/screen/dialog_layout.h"
#include "library_fixture.h"
#include "platform/keyboard/keyboard.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"
#include "screen_art.h"

using namespace library;

namespace {

class DialogBoxTest : public LibraryTest {
   protected:
    static void PushKeys(const std::vector<std::string>& keys) {
        for (const std::string& k : keys) platform::PushKey(k);
    }
    // Counting empties the queue, since InKey removes the key it returns. A zero result shows that
    // the box used up its keys, and nothing is left to leak into the next case.
    static int KeysLeft() {
        int n = 0;
        while (!platform::InKey().empty()) ++n;
        return n;
    }
    // Rows and columns count from 1. A stored row can be shorter than the screen is wide, so a
    // column past its end gives an empty string instead of the exception substr would throw.
    static std::string TextAt(int row, int column, size_t length) {
        const std::string line = platform::TextScreenRows().at(static_cast<size_t>(row - 1));
        return line.size() < static_cast<size_t>(column) ? "" : line.substr(column - 1, length);
    }
    // Character cells from (row, column) on hold only black and `colour`, and some of it.
    static void ExpectInked(int row, int column, int cells, int colour) {
        const int h = Display().TextRowHeight;
        for (int k = 0; k < cells; ++k)
            ExpectCharacterCell((column - 1 + k) * 8, (row - 1) * h, h, colour);
    }
};

TEST_F(DialogBoxTest, MessageBoxLayoutInAFortyColumnMode) {
    SetMode(5);
    PaintPattern();
    // These three regions stand for a screen beneath the box. The button must become entry 4 with
    // RegionBase moved up to it, and closing must bring count and base back to 3 and 1.
    AddRegion(0, 0, 5, 5, "A", "A");
    AddRegion(0, 0, 5, 5, "B", "B");
    AddRegion(0, 0, 5, 5, "C", "C");
    const std::vector<uint8_t> before = platform::ScreenPixels();

    DialogFrame f = OpenDialog("Game Paused", "OK", 14);
    EXPECT_EQ(std::vector<int>({f.leftColumn, f.rightColumn, f.topRow, f.bottomRow}),
              std::vector<int>({6, 35, 10, 16}));
    // The outline follows from the 8 by 8 cells: x1 = (6 - 1) * 8 = 40, x2 = 35 * 8 = 280, y1 =
    // (10 - 1) * 8 = 72 and y2 = 16 * 8 = 128.
    EXPECT_EQ(std::vector<int>({f.x1, f.y1, f.x2, f.y2}), std::vector<int>({40, 72, 280, 128}));
    EXPECT_TRUE(f.saved);
    for (auto [x, y] : {std::pair{40, 72}, {280, 72}, {40, 128}, {280, 128}, {160, 72}, {40, 100}})
        EXPECT_EQ(platform::GetPixel(x, y), 14) << "outline at " << x << "," << y;
    // A black rim one pixel wide lies outside the outline, so the area to save reaches one pixel
    // beyond x1, y1, x2 and y2. The last two points test the inside corners.
    for (auto [x, y] : {std::pair{39, 71}, {281, 129}, {39, 100}, {160, 129}, {41, 73}, {279, 127}})
        EXPECT_EQ(platform::GetPixel(x, y), 0) << "rim or inside at " << x << "," << y;
    EXPECT_EQ(platform::GetPixel(38, 70), before[70 * 320 + 38]) << "outside the rim";

    EXPECT_EQ(TextAt(11, 16, 11), "Game Paused");
    ExpectInked(11, 16, 4, 14);
    EXPECT_EQ(TextAt(14, 20, 2), "OK");
    // The first letter of a button is drawn in 15 and the rest in the box colour, which marks the
    // key that chooses it.
    ExpectInked(14, 20, 1, 15);
    ExpectInked(14, 21, 1, 14);
    EXPECT_EQ(RegionTable().RegionBase, 4);
    EXPECT_EQ(RegionTable().RegionCount, 4);
    // The region is larger than the word: OK covers pixels 152 to 167 across and 104 to 111 down.
    const Region& ok = RegionTable().entries[4];
    EXPECT_EQ(std::vector<int>({ok.X1, ok.Y1, ok.X2, ok.Y2}),
              std::vector<int>({145, 98, 173, 116}));

    CloseDialog(f);
    EXPECT_EQ(platform::ScreenPixels(), before);
    EXPECT_EQ(RegionTable().RegionCount, 3);
    EXPECT_EQ(RegionTable().RegionBase, 1);
}

TEST_F(DialogBoxTest, YesNoButtonColumns) {
    SetMode(7);
    DialogFrame f = OpenDialog("Save the rack?", "YES|NO", 14);
    EXPECT_EQ(f.buttonColumns, (std::vector<int16_t>{17, 24}));
    EXPECT_EQ(TextAt(14, 17, 3), "YES");
    EXPECT_EQ(TextAt(14, 24, 2), "NO");
    ExpectInked(14, 17, 1, 15);
    ExpectInked(14, 18, 2, 14);
    ExpectInked(14, 24, 1, 15);
    CloseDialog(f);
}

TEST_F(DialogBoxTest, EveryBoxPutsTheScreenBackRimIncluded) {
    // The cases vary what affects the saved area or its drawing: the mode, the border style, one
    // to fourteen message lines and one to ten buttons.
    const struct {
        int16_t mode, border;
        const char* message;
        const char* buttons;
    } cases[] = {
        {5, 0, "Game Paused", "OK"},
        {5, 2, "Game Paused", "OK"},
        {5, 3, "Rack 3|completed!", "OK"},
        {1, 0, "The rack contained no block on which to begin.", "OK"},
        {2, 0, "Exit To Dos", "YES|NO"},
        {7, 0, "1|2|3|4|5|6|7|8|9|10|11|12|13|14", "OK"},
        {3, 2, "Sixteen colours, eighty columns", "A|B|C|D|E|F|G|H|I|J"},
        {6, 0, "High resolution", "OK"},
        {4, 4, "High resolution", "OK"},
    };
    for (const auto& c : cases) {
        ResetRegionTable();
        SetMode(c.mode);
        LibrarySettings().DLGBORDER = c.border;
        PaintPattern();
        const std::vector<uint8_t> before = platform::ScreenPixels();
        DialogFrame f = OpenDialog(c.message, c.buttons, 14);
        EXPECT_TRUE(f.saved);
        EXPECT_EQ(platform::GetPixel(f.x1 - 1, (f.y1 + f.y2) / 2), 0) << "rim, mode " << c.mode;
        EXPECT_EQ(platform::GetPixel(f.x1 + 5, f.y1 + 5), 0) << "inside, mode " << c.mode;
        // Without this check a box that drew nothing would pass the comparison after closing.
        EXPECT_NE(platform::ScreenPixels(), before);
        CloseDialog(f);
        EXPECT_EQ(platform::ScreenPixels(), before) << "mode " << c.mode << ": " << c.message;
        EXPECT_EQ(RegionTable().RegionCount, 0);
    }
}

// A `.txt` shot shows what the screen shows: while a box is open the text it
// hides is gone from the grid, and when it closes the grid is as before, so a
// later, shorter button does not read with the tail of an earlier one.
TEST_F(DialogBoxTest, TheCharacterGridFollowsTheBoxes) {
    for (int16_t mode : {5, 1, 7, 2, 6}) {
        SetMode(mode);
        platform::LocateText(2, 1);
        platform::PrintTextNoBreak("beside the box");
        platform::LocateText(11, 1);
        platform::PrintTextNoBreak(std::string(Display().TextColumns, '#'));
        platform::LocateText(14, 1);
        platform::PrintTextNoBreak(std::string(Display().TextColumns, '#'));
        const std::vector<std::string> before = platform::TextScreenRows();
        const int middle = Display().TextColumns / 2;

        DialogFrame off = OpenDialog("Sound is now", "OFF", 9);
        // The box is 30 columns wide, 15 on each side of the middle, which leaves 5 marks per side
        // in 40 columns and 25 in 80. The 12-letter message with 9 blanks on either side fills
        // those 30 columns.
        const std::string columns(static_cast<size_t>(middle - 15), '#');
        EXPECT_EQ(platform::TextScreenRows()[1], "beside the box") << "mode " << mode;
        EXPECT_EQ(platform::TextScreenRows()[10],
                  columns + std::string(9, ' ') + "Sound is now" + std::string(9, ' ') + columns)
            << "mode " << mode << ": the hidden text is gone";
        EXPECT_EQ(TextAt(14, middle, 3), "OFF") << "mode " << mode;
        CloseDialog(off);
        EXPECT_EQ(platform::TextScreenRows(), before) << "mode " << mode;

        DialogFrame on = OpenDialog("Sound is now", "ON", 9);
        EXPECT_EQ(TextAt(14, middle, 3), "ON ") << "mode " << mode;
        CloseDialog(on);
        EXPECT_EQ(platform::TextScreenRows(), before) << "mode " << mode;
    }
}

// A box too large for its save buffer clears its area when it closes; the
// grid is cleared with it.
TEST_F(DialogBoxTest, AnUnsavedBoxLeavesNoTextBehind) {
    SetMode(4);
    DialogFrame f = OpenDialog(std::string(70, 'w') + "|2|3|4|5|6|7|8|9|10|11|12|13|14", "OK", 14);
    // This must stop the test: if the box could be saved, the rest would pass without touching the
    // clearing path.
    ASSERT_FALSE(f.saved) << "this box must be too large to save";
    CloseDialog(f);
    for (const std::string& row : platform::TextScreenRows()) EXPECT_EQ(row, "");
}

TEST_F(DialogBoxTest, BevelledBorderSitsOnTheSavedAreasEdge) {
    SetMode(5);
    PaintPattern();
    LibrarySettings().DLGBORDER = 2;
    DialogFrame f = OpenDialog("Game Paused", "OK", 14);
    EXPECT_EQ(platform::GetPixel(f.x1 + 1, f.y1 + 1), 15) << "light corner of the inner ring";
    EXPECT_EQ(platform::GetPixel(f.x2 - 1, f.y2 - 1), 8) << "dark corner of the inner ring";
    // The outer ring takes in x1 - 1 and x1, so the border stays within the rim that is saved with
    // the box.
    EXPECT_EQ(platform::GetPixel(f.x1 - 1, f.y1 + 9), 0) << "outer ring on the rim";
    EXPECT_EQ(platform::GetPixel(f.x1, f.y1 + 9), 0);
    CloseDialog(f);
}

TEST_F(DialogBoxTest, KeysThatCloseALoneOkBox) {
    // A first letter in either case answers with the button's name, while Enter and space answer
    // with the key itself. Esc, X and F1 are skipped. The second letter K and a line feed close
    // nothing, so those runs last until the idle limit ends them with status 3.
    const struct {
        std::vector<std::string> keys;
        int status;  // -1 closed, 3 still open when the run ended
        std::string result;
    } cases[] = {
        {{"O"}, -1, "OK"},
        {{"o"}, -1, "OK"},
        {{"\r"}, -1, "\r"},
        {{" "}, -1, " "},
        {{KeyEsc, "X", KeyF1, "o"}, -1, "OK"},
        {{KeyEsc}, 3, ""},
        {{"K", "\n"}, 3, ""},
    };
    for (const auto& c : cases) {
        platform::Options options;
        options.idleLimitSeconds = 2;
        platform::StartForTests(options);
        // A run that was stopped with its box open may leave regions behind, so the table starts
        // empty for each case.
        ResetRegionTable();
        SetMode(5);
        PaintPattern();
        const std::vector<uint8_t> before = platform::ScreenPixels();
        PushKeys(c.keys);
        std::string result;
        EXPECT_EQ(ExitStatusOf([&] { GDialogBox3("Game Paused", "OK", result, 14, 0); }), c.status)
            << testing::PrintToString(c.keys);
        if (c.status != -1) continue;
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(KeysLeft(), 0);
        EXPECT_EQ(platform::ScreenPixels(), before);
    }
}

TEST_F(DialogBoxTest, ScriptedKeysMeetTheOpenBox) {
    // The script acts while the box waits: a shot, an Esc that must not close it, a second shot
    // and then Enter. Its two waits add up to the 1.0 second checked below.
    testing_support::WriteText("box.keys",
                               "wait 0.5\nshot open.txt\nkey Esc\nwait 0.5\nshot still.txt\n"
                               "key Enter\n");
    platform::Options options;
    options.keysFile = "box.keys";
    options.idleLimitSeconds = 5;
    platform::StartForTests(options);
    SetMode(7);
    PaintPattern();
    const std::vector<uint8_t> before = platform::ScreenPixels();
    MessageBox("The rack contained no block on which to begin.", 14);
    EXPECT_GE(platform::ElapsedSeconds(), 1.0) << "the box waited for the script's Enter";
    EXPECT_EQ(platform::ScreenPixels(), before);
    for (const char* shot : {"open.txt", "still.txt"}) {
        const std::vector<std::string> rows = testing_support::ReadLines(shot);
        ASSERT_GE(rows.size(), 16u) << shot;
        // The message wraps into lines of 27 and 18 characters, centred separately, so they start
        // at index 7 and 11. substr takes the rest of the row, so stray text to the right would
        // fail too.
        EXPECT_EQ(rows[9].substr(7), "The rack contained no block") << shot;
        EXPECT_EQ(rows[10].substr(11), "on which to begin.") << shot;
        EXPECT_EQ(rows[13].substr(19), "OK") << shot;
    }
}

TEST_F(DialogBoxTest, AskYesNoAnswers) {
    // With two buttons Enter and space no longer close the box. They are used up like Esc and O,
    // and the wait goes on until Y or N.
    const struct {
        std::vector<std::string> keys;
        int16_t answer;
    } cases[] = {
        {{"Y"}, 1},      {{"y"}, 1},       {{"N"}, 0},
        {{"n"}, 0},      {{"\r", "Y"}, 1}, {{" ", KeyEsc, "y"}, 1},
        {{"O", "n"}, 0},
    };
    SetMode(5);
    for (const auto& c : cases) {
        PushKeys(c.keys);
        EXPECT_EQ(AskYesNo("Exit To Dos", 14), c.answer) << testing::PrintToString(c.keys);
        EXPECT_EQ(KeysLeft(), 0);
    }
}

TEST_F(DialogBoxTest, TimedBoxClosesByItselfAndLeavesKeysWaiting) {
    SetMode(5);
    PaintPattern();
    const std::vector<uint8_t> before = platform::ScreenPixels();
    // O would choose the button ON in a box without a time-out. A timed box must leave both keys
    // queued in order and the result string untouched.
    PushKeys({"O", "N"});
    std::string result = "unchanged";
    const double start = platform::ElapsedSeconds();
    GDialogBox3("Sound is now", "ON", result, 14, 0.5f);
    const double shown = platform::ElapsedSeconds() - start;
    EXPECT_GE(shown, 0.44);
    EXPECT_LE(shown, 0.6);
    EXPECT_EQ(result, "unchanged");
    EXPECT_EQ(platform::InKey(), "O");
    EXPECT_EQ(platform::InKey(), "N");
    EXPECT_EQ(platform::ScreenPixels(), before);
    EXPECT_EQ(RegionTable().RegionCount, 0);
}

TEST_F(DialogBoxTest, BoxWithoutButtonOrTimeOutReturnsAtOnce) {
    SetMode(5);
    PaintPattern();
    const std::vector<uint8_t> before = platform::ScreenPixels();
    // Separators alone name no button. Without a time-out either, nothing could end the wait, so
    // the call has to return at once.
    for (const char* buttons : {"", "|", "||"}) {
        std::string result = "unchanged";
        const double start = platform::ElapsedSeconds();
        GDialogBox3("Nobody can close me", buttons, result, 14, 0);
        EXPECT_LT(platform::ElapsedSeconds() - start, 0.05) << buttons;
        EXPECT_EQ(result, "unchanged");
        EXPECT_EQ(platform::ScreenPixels(), before);
    }
}

TEST_F(DialogBoxTest, BoxBeforeAnyModeSwitchesToTheTwoColourMode) {
    platform::PushKey("O");
    MessageBox("No mode yet", 14);
    EXPECT_EQ(Display().GraphicsMode, 2);
    EXPECT_EQ(Display().TextColumns, 80);
    EXPECT_EQ(platform::ScreenMode(), 2);
}

TEST_F(DialogBoxTest, TooWideMessagesAndButtonsStopWithAMessage) {
    // A 40-letter word is refused in the 40-column mode when it follows a | or has another word
    // after it, yet it is accepted as the last word after a space. In 80 columns it fits in the
    // listed positions.
    const std::string word40(40, 'W');
    const struct {
        int16_t mode;
        // The space between buttons counts towards their width: one button of 32 letters fits in
        // 40 columns, but OK plus 30 letters is refused although the letters also add up to 32.
        std::string message, buttons;
        const char* error;  // nullptr: the box opens
    } cases[] = {
        {5, "a " + word40 + " b", "OK", "GDialogBox3 ERROR: Passed word too long"},
        {5, "a|" + word40 + "|b", "OK", "GDialogBox3 ERROR: Passed word too long"},
        {5, word40 + " b", "OK", "GDialogBox3 ERROR: Passed word too long"},
        {5, "a " + word40, "OK", nullptr},
        {5, "a|" + word40, "OK", "GDialogBox3 ERROR: Passed word too long"},
        {3, "a|" + word40, "OK", nullptr},
        {3, "a " + word40 + " b", "OK", nullptr},
        {5, "Hi", std::string(32, 'O'), nullptr},
        {5, "Hi", std::string(33, 'O'), "GDialogBox3 ERROR: Buttons too wide"},
        {5, "Hi", "OK|" + std::string(30, 'O'), "GDialogBox3 ERROR: Buttons too wide"},
        {3, "Hi", std::string(60, 'O'), nullptr},
    };
    for (const auto& c : cases) {
        ResetRegionTable();
        SetMode(c.mode);
        platform::PushKey("O");
        std::string result;
        const int status = ExitStatusOf([&] { DialogBox(c.message, c.buttons, result, 14); });
        if (!c.error) {
            EXPECT_EQ(status, -1) << c.message << " / " << c.buttons;
            continue;
        }
        EXPECT_EQ(status, 1) << c.message << " / " << c.buttons;
        EXPECT_NE(ScreenText().find(c.error), std::string::npos) << ScreenText();
    }
}

TEST_F(DialogBoxTest, BoxTooLargeForTheSaveBufferIsClearedWhenItCloses) {
    SetMode(6);
    PaintPattern();
    const std::vector<uint8_t> before = platform::ScreenPixels();
    std::string message;
    for (int i = 0; i < 14; ++i) {
        if (i) message += '|';
        message.append(70, static_cast<char>('a' + i));
    }
    DialogFrame f = OpenDialog(message, "OK", 14);
    EXPECT_FALSE(f.saved);
    // The 70 letters are centred in 80 columns, which leaves (80 - 70) / 2 = 5 blank columns
    // before them.
    EXPECT_EQ(TextAt(f.topRow + 1, 6, 3), "aaa");
    CloseDialog(f);
    const std::vector<uint8_t> after = platform::ScreenPixels();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool inBox = x >= f.x1 - 1 && x <= f.x2 + 1 && y >= f.y1 - 1 && y <= f.y2 + 1;
            const size_t at = static_cast<size_t>(y * 640 + x);
            // Stopping at the first wrong pixel avoids a report for each of up to 307,200 pixels.
            ASSERT_EQ(after[at], inBox ? 0 : before[at]) << x << "," << y;
        }
}

TEST_F(DialogBoxTest, ConfirmExitToDos) {
    SetMode(7);
    PaintPattern();
    const std::vector<uint8_t> before = platform::ScreenPixels();
    // Answering no makes the call return, seen as status -1. Answering yes ends the program with
    // status 0, after a switch to an empty text screen.
    platform::PushKey("n");
    EXPECT_EQ(ExitStatusOf([] { ConfirmExitToDos(); }), -1);
    EXPECT_EQ(platform::ScreenPixels(), before);

    platform::PushKey("Y");
    EXPECT_EQ(ExitStatusOf([] { ConfirmExitToDos(); }), 0);
    EXPECT_EQ(platform::ScreenMode(), 0);
    EXPECT_EQ(Display().TextColumns, 80);
    for (const std::string& row : platform::TextScreenRows()) EXPECT_EQ(row, "");
}

}  // namespace
