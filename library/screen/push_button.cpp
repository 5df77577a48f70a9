/*
 * Draws a push button at a text cell and registers its area, so that a later lookup by point or
 * key finds it. The pixel box comes from the label's cells, and the label is printed last because
 * the fill would erase it. Colours and row height follow the mode in the display record.
 */
#include "library/files/text_routines.h"
#include "library/screen/display.h"
#include "library/screen/push_buttons.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

namespace library {

namespace {

// Where the key letter stands in the label (from 1), capitals and small
// letters alike; 0 when the key is not one character of the label.
size_t HotLetter(const std::string& label, const std::string& key) {
    if (key.size() != 1) return 0;
    const size_t at = Capitals(label).find(Capitals(key)[0]);
    return at == std::string::npos ? 0 : at + 1;
}

int ColourInMode(int colour, int maxColour) {
    // The remainder is made non-negative: with maxColour 3, colour 14 gives 2 and -1 gives 3.
    const int count = maxColour + 1;
    if (count <= 0) return colour;
    return ((colour % count) + count) % count;
}

}  // namespace

bool SetsTextColour(int16_t mode) {
    return mode != 1 && mode != 2;
}

void DrawPushButton(int16_t col, int16_t row, const std::string& label, const std::string& name,
                    const std::string& key, int16_t colour) {
    DisplayRecord& d = Display();
    // The height stays in the shared record after the call.
    d.TextRowHeight = d.GraphicsMode == 6 ? 16 : d.GraphicsMode == 4 ? 14 : 8;
    const int h = d.TextRowHeight;

    int left = (col - 1) * 8;
    int top = (row - 1) * h;
    int right = left + 8 * static_cast<int>(label.size()) - 1;
    int bottom = top + h - 1;

    left -= 3, top -= 3, right += 2, bottom += 2;
    platform::FillBox(left, top, right, bottom, 0);
    left -= 1, right += 1;
    if (d.GraphicsMode == 4 || d.GraphicsMode == 6) {
        left -= 1, right += 1;
        platform::DrawBox(left + 1, top + 1, right - 1, bottom - 1, 7);
    }
    DrawBevel(static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
              static_cast<int16_t>(bottom), d.BevelWidth);
    const int b = d.BevelWidth;
    // The region reaches one bevel width past the frame. AddRegion replaces an entry of the same
    // name, so redrawing a button uses no new entry.
    AddRegion(static_cast<int16_t>(left - b), static_cast<int16_t>(top - b),
              static_cast<int16_t>(right + b), static_cast<int16_t>(bottom + b), name, key);

    const size_t k = HotLetter(label, key);
    platform::LocateText(row, col);
    if (SetsTextColour(d.GraphicsMode)) platform::SetTextColour(ColourInMode(colour, d.MaxColour));
    platform::PrintTextNoBreak(label);
    if (k > 0) {
        // Mode 5 has a MaxColour of 255, so 15 is used there instead.
        const int highlight = d.GraphicsMode == 5 ? 15 : d.MaxColour;
        if (SetsTextColour(d.GraphicsMode)) platform::SetTextColour(highlight);
        platform::LocateText(row, col + static_cast<int>(k) - 1);
        platform::PrintTextNoBreak(label.substr(k - 1, 1));
    }
}

}  // namespace library
