#include "library/screen/display.h"

#include <array>

#include "platform/program/program.h"
#include "platform/screen/screen.h"

namespace library {

namespace {

struct ModeRow {
    const char* extension;  // nullptr: the text mode keeps the extension it had
    int16_t screenMaxX, screenMaxY, maxColour, textRowHeight, textColumns, bevelWidth;
};

// Indexed by mode code. Mode 2 records 630 as its largest x on purpose: the
// 2-colour screens are laid out by it, not by the 640 pixels of the mode.
constexpr std::array<ModeRow, 8> ModeTable{{
    {nullptr, 80, 25, 15, 1, 80, 2},
    {"CGA", 319, 199, 3, 8, 40, 2},
    {"CGH", 630, 199, 1, 8, 80, 2},
    {"EGA", 639, 199, 15, 8, 80, 2},
    {"EGH", 639, 349, 15, 14, 80, 4},
    {"VGA", 319, 199, 255, 8, 40, 3},
    {"VGH", 639, 479, 15, 16, 80, 4},
    {"EGL", 319, 199, 15, 8, 40, 2},
}};

}  // namespace

DisplayRecord& Display() {
    static DisplayRecord record;
    return record;
}

void ResetDisplay() {
    Display() = DisplayRecord{};
}

void SetGraphicsValues(int16_t mode, int16_t& screenMaxX, int16_t& screenMaxY, int16_t& maxColour,
                       std::string& extension) {
    DisplayRecord& d = Display();
    d.GraphicsMode = mode;
    if (mode < 0 || mode >= static_cast<int16_t>(ModeTable.size()))
        platform::FatalError("SetGraphicsValues GMODE ERROR");

    const ModeRow& row = ModeTable[static_cast<size_t>(mode)];
    platform::SetScreenMode(mode);
    d.ScreenMaxX = row.screenMaxX;
    d.ScreenMaxY = row.screenMaxY;
    d.MaxColour = row.maxColour;
    d.TextRowHeight = row.textRowHeight;
    d.TextColumns = row.textColumns;
    d.BevelWidth = row.bevelWidth;
    if (row.extension) d.ModeExtension = row.extension;

    screenMaxX = d.ScreenMaxX;
    screenMaxY = d.ScreenMaxY;
    maxColour = d.MaxColour;
    extension = d.ModeExtension;
}

}  // namespace library
