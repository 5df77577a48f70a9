// Text on the screen with the built-in font, by row and column, and the
// character grid under it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The built-in 8-pixel-wide font, placed by text row and column (both from 1).
void LocateText(int row, int column);
int TextRow();
int TextColumn();
// How many text rows the current mode has.
int TextRowCount();
void SetTextColour(int colour);
int TextColour();
void PrintText(const std::string& text);         // then a line break
void PrintTextNoBreak(const std::string& text);  // cursor stays after the text

// What a `.txt` shot shows: the characters printed with the built-in font, one
// string per text row, trailing blanks removed.
std::vector<std::string> TextScreenRows();

// The characters and colours of the text cells that a rectangle of pixels (of
// characters in the text mode) touches, so that whatever covers it for a while
// (a dialog box) gives the character grid back together with the pixels.
struct TextCells {
    int firstRow = 1, firstColumn = 1;
    int rows = 0, columns = 0;
    std::vector<uint8_t> characters;
    std::vector<uint8_t> attributes;
};
TextCells SaveTextCells(int x1, int y1, int x2, int y2);
void RestoreTextCells(const TextCells& cells);
// Blanks the cells that lie wholly inside the rectangle, as a filled box
// drawn over printed text leaves them on the screen.
void ClearTextCells(int x1, int y1, int x2, int y2);

}  // namespace platform
