// The dialog box in its steps: measuring the message and breaking it into
// lines, cutting the button text into labels, and opening and closing the box.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/text.h"

namespace library {

constexpr size_t DialogMaxLines = 14;
constexpr size_t DialogMaxButtons = 10;

// The box width the message needs by its separator measure (at least 30,
// made even); the caller refuses it when it exceeds TextColumns - 2.
int16_t DialogMessageWidth(const std::string& message);
// The message's lines: split at each "|" when it has one, else wrapped at
// blanks into lines of at most width - 2 characters.
std::vector<std::string> DialogLines(const std::string& message, int16_t width);

struct DialogButtonRow {
    std::vector<std::string> labels;
    int16_t width = 0;  // text columns of the button row
};
DialogButtonRow DialogButtons(const std::string& buttons);

// An open dialog box: where it stands and what lay under it.
struct DialogFrame {
    std::vector<std::string> lines;
    DialogButtonRow buttons;
    std::vector<int16_t> buttonColumns;
    int16_t leftColumn = 0, rightColumn = 0, topRow = 0, bottomRow = 0;
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // pixels; the save area has a one-pixel rim
    int16_t savedRegionCount = 0;
    bool saved = false;  // false when the area did not fit the save buffer
    std::unique_ptr<std::array<int16_t, 32001>> saveBuffer;
    bool followsCells = false;       // a graphics mode: the character grid is put back too
    platform::TextCells savedCells;  // what a `.txt` shot showed under the box
};
// Lays out, saves the screen under, draws the box and its buttons and makes
// them the only regions that can be chosen.
DialogFrame OpenDialog(const std::string& message, const std::string& buttons, int16_t colour);
// Gives the regions back and puts the screen back exactly as it was.
void CloseDialog(DialogFrame& frame);

}  // namespace library
