#include "library/screen/dialog_box.h"

#include "library/screen/dialog_layout.h"
#include "library/screen/display.h"
#include "library/screen/push_buttons.h"
#include "library/settings/settings.h"
#include "platform/program/program.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

namespace library {

namespace {

bool ChoosesButton(const std::string& result, const std::vector<std::string>& labels) {
    if (result.empty()) return false;
    for (const std::string& label : labels)
        if (result == label) return true;
    // A lone OK box also closes with Enter or the space bar.
    return labels.size() == 1 && labels[0] == "OK" && (result == "\r" || result == " ");
}

void DrawFrame(const DialogFrame& f, int16_t colour) {
    const int16_t border = LibrarySettings().DLGBORDER;
    if (border > 0) {
        platform::FillBox(f.x1, f.y1, f.x2, f.y2, 0);
        DrawBevel(static_cast<int16_t>(f.x1 + border - 1), static_cast<int16_t>(f.y1 + border - 1),
                  static_cast<int16_t>(f.x2 - border + 1), static_cast<int16_t>(f.y2 - border + 1),
                  border);
    } else {
        platform::FillBox(f.x1 - 1, f.y1 - 1, f.x2 + 1, f.y2 + 1, 0);
        platform::DrawBox(f.x1, f.y1, f.x2, f.y2, colour);
    }
}

}  // namespace

DialogFrame OpenDialog(const std::string& message, const std::string& buttons, int16_t colour) {
    DisplayRecord& d = Display();
    if (d.TextColumns == 0) {
        int16_t maxX, maxY, maxColour;
        std::string extension;
        SetGraphicsValues(2, maxX, maxY, maxColour, extension);
    }
    const int middle = d.TextColumns / 2;

    DialogFrame f;
    int width = DialogMessageWidth(message);
    if (width > d.TextColumns - 2) platform::FatalError("GDialogBox3 ERROR: Passed word too long");
    f.lines = DialogLines(message, static_cast<int16_t>(width));
    f.buttons = DialogButtons(buttons);

    const int rows = static_cast<int>(f.lines.size()) + 4;
    if (f.buttons.width > width) width = f.buttons.width + 4;
    if (width > d.TextColumns - 2) platform::FatalError("GDialogBox3 ERROR: Buttons too wide");
    width = 2 * ((width + 1) / 2);

    f.leftColumn = static_cast<int16_t>(middle - width / 2 + 1);
    f.rightColumn = static_cast<int16_t>(middle + width / 2);
    f.topRow = static_cast<int16_t>(12 - rows / 2);
    f.bottomRow = static_cast<int16_t>(f.topRow + rows + 1);
    const int h = d.TextRowHeight;
    f.x1 = static_cast<int16_t>((f.leftColumn - 1) * 8);
    f.x2 = static_cast<int16_t>(f.rightColumn * 8);
    f.y1 = static_cast<int16_t>((f.topRow - 1) * h);
    f.y2 = static_cast<int16_t>(f.bottomRow * h);

    // A box too large for the save buffer (a wide one in the 640-pixel
    // 16-colour modes) is still shown; its area is cleared when it closes.
    // Left unfilled (default-initialised; the browser build's library has no
    // make_unique_for_overwrite): the save writes what the put reads back.
    f.saveBuffer = std::unique_ptr<std::array<int16_t, 32001>>(new std::array<int16_t, 32001>);
    f.saved = platform::SaveRect(f.x1 - 1, f.y1 - 1, f.x2 + 1, f.y2 + 1, *f.saveBuffer);
    // The box is laid out in pixels; the text mode has none, and its grid is
    // left as the box's text leaves it.
    f.followsCells = platform::ScreenMode() != 0;
    if (f.followsCells)
        f.savedCells = platform::SaveTextCells(f.x1 - 1, f.y1 - 1, f.x2 + 1, f.y2 + 1);

    DrawFrame(f, colour);
    // Text printed where the box now stands is hidden by it, so the character
    // grid holds only what the box writes until the box closes.
    if (f.followsCells) platform::ClearTextCells(f.x1 - 1, f.y1 - 1, f.x2 + 1, f.y2 + 1);
    if (SetsTextColour(d.GraphicsMode)) platform::SetTextColour(colour);
    for (size_t i = 0; i < f.lines.size(); ++i) {
        platform::LocateText(f.topRow + static_cast<int>(i) + 1,
                             middle - static_cast<int>(f.lines[i].size()) / 2 + 1);
        platform::PrintTextNoBreak(f.lines[i]);
    }

    RegionTableRecord& regions = RegionTable();
    f.savedRegionCount = regions.RegionCount;
    regions.RegionBase = static_cast<int16_t>(regions.RegionCount + 1);
    int column = middle - f.buttons.width / 2 + 2;
    for (const std::string& label : f.buttons.labels) {
        f.buttonColumns.push_back(static_cast<int16_t>(column));
        DrawPushButton(static_cast<int16_t>(column), static_cast<int16_t>(f.bottomRow - 2), label,
                       label, label.substr(0, 1), colour);
        column += static_cast<int>(label.size()) + 4;
    }
    return f;
}

void CloseDialog(DialogFrame& f) {
    RegionTableRecord& regions = RegionTable();
    regions.RegionCount = f.savedRegionCount;
    regions.RegionBase = 1;
    if (f.saved) {
        platform::PutPicture(f.x1 - 1, f.y1 - 1, *f.saveBuffer, platform::PutAction::Pset);
        if (f.followsCells) platform::RestoreTextCells(f.savedCells);
    } else {
        platform::FillBox(f.x1 - 1, f.y1 - 1, f.x2 + 1, f.y2 + 1, 0);
        if (f.followsCells) platform::ClearTextCells(f.x1 - 1, f.y1 - 1, f.x2 + 1, f.y2 + 1);
    }
}

void GDialogBox3(const std::string& message, const std::string& buttons, std::string& result,
                 int16_t colour, float timeOut) {
    DialogFrame frame = OpenDialog(message, buttons, colour);
    if (timeOut > 0) {
        WaitSeconds(timeOut);
    } else if (!frame.buttons.labels.empty()) {
        // Without a button nothing could close the box, so it does not wait.
        do {
            result = ReadKeyOrButton();
        } while (!ChoosesButton(result, frame.buttons.labels));
    }
    CloseDialog(frame);
}

void DialogBox(const std::string& message, const std::string& buttons, std::string& result,
               int16_t colour) {
    GDialogBox3(message, buttons, result, colour, 0);
}

void MessageBox(const std::string& message, int16_t colour) {
    std::string result;
    DialogBox(message, "OK", result, colour);
}

int16_t AskYesNo(const std::string& message, int16_t colour) {
    std::string result;
    DialogBox(message, "YES|NO", result, colour);
    return result == "YES" ? 1 : 0;
}

void ConfirmExitToDos() {
    if (AskYesNo("Exit To Dos", 14) == 1) ExitToDos();
}

void ExitToDos() {
    int16_t maxX, maxY, maxColour;
    std::string extension;
    SetGraphicsValues(0, maxX, maxY, maxColour, extension);
    platform::ClearScreen();
    platform::EndProgram(0);
}

}  // namespace library
