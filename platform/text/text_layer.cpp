// Text with the built-in font, by row and column, kept as a character grid too.
#include <algorithm>
#include <cstring>

#include "platform/core_state.h"
#include "platform/text/font.h"
#include "platform/text/text.h"

namespace platform {

namespace {

// Rows lie TextMaxColumns apart whatever width the mode has, so a cell's index does not depend on
// textColumns. Both numbers count from 1: row 2, column 3 is TextMaxColumns + 2.
size_t Cell(const ScreenRecord&, int row, int column) {
    return static_cast<size_t>(row - 1) * TextMaxColumns + static_cast<size_t>(column - 1);
}

// Each glyph row covers cellHeight / 8 pixel rows (14-row cells stretch some).
void DrawGlyph(ScreenRecord& s, int row, int column, unsigned char code, int colour) {
    const uint8_t* glyph = FontGlyph(code);
    int x0 = (column - 1) * 8;
    int y0 = (row - 1) * s.cellHeight;
    // The mask equals a remainder when colours is a power of two: with 16 colours, 17 becomes 1.
    uint8_t ink = static_cast<uint8_t>(colour & (s.colours - 1));
    for (int dy = 0; dy < s.cellHeight; ++dy) {
        int y = y0 + dy;
        // The part of a cell that reaches below the picture is cut off.
        if (y >= s.height) break;
        // With 14-row cells, dy 6 takes glyph row 3 and dy 7 and 8 take row 4: glyph rows 3 and 7
        // show once, the other six twice.
        uint8_t bits = glyph[dy * 8 / s.cellHeight];
        uint8_t* line = &s.pixels[static_cast<size_t>(y) * s.width + x0];
        // Clear bits write colour 0, so a character replaces what was under it instead of being
        // laid over it.
        for (int dx = 0; dx < 8; ++dx) line[dx] = (bits & (0x80 >> dx)) ? ink : 0;
    }
}

void ScrollUp(ScreenRecord& s) {
    for (int r = 1; r < s.textRows; ++r) {
        // Going from the top down, each row is read before it is overwritten, and two different
        // rows never overlap, so memcpy will do.
        std::memcpy(&s.characters[Cell(s, r, 1)], &s.characters[Cell(s, r + 1, 1)], TextMaxColumns);
        std::memcpy(&s.attributes[Cell(s, r, 1)], &s.attributes[Cell(s, r + 1, 1)], TextMaxColumns);
    }
    std::fill_n(&s.characters[Cell(s, s.textRows, 1)], TextMaxColumns, ' ');
    std::fill_n(&s.attributes[Cell(s, s.textRows, 1)], TextMaxColumns, 0);
    // In the text mode the picture comes from the grid (RenderTextMode), so moving the grid is
    // enough.
    if (s.mode == 0) return;
    size_t rowBytes = static_cast<size_t>(s.width) * s.cellHeight;
    size_t textBytes = rowBytes * static_cast<size_t>(s.textRows);
    // Source and destination overlap here, hence memmove. Only the textRows * cellHeight pixel
    // rows of text move; any rows below them stay as they are.
    std::memmove(s.pixels.data(), s.pixels.data() + rowBytes, textBytes - rowBytes);
    std::fill_n(s.pixels.data() + textBytes - rowBytes, rowBytes, 0);
}

void NextLine(ScreenRecord& s) {
    s.column = 1;
    if (s.row >= s.textRows) {
        ScrollUp(s);
        s.row = s.textRows;
    } else {
        ++s.row;
    }
}

// The wrap is put off: filling the last column only sets `wrapped` and leaves the column there,
// and the next character makes the break first. So a character in the bottom right corner does not
// scroll the screen until another one follows.
void PutCharacter(ScreenRecord& s, unsigned char code) {
    if (s.wrapped) NextLine(s);
    s.wrapped = false;
    if (s.mode != 0) DrawGlyph(s, s.row, s.column, code, s.textColour);
    s.characters[Cell(s, s.row, s.column)] = code;
    s.attributes[Cell(s, s.row, s.column)] = static_cast<uint8_t>(s.textColour & 15);
    if (s.column < s.textColumns)
        ++s.column;
    else
        s.wrapped = true;
}

}  // namespace

void LocateText(int row, int column) {
    ScreenRecord& s = ScreenState();
    // Places outside the grid go to the nearest edge. Dropping the pending wrap matters, or the
    // next character would land one line below the place asked for.
    s.row = std::clamp(row, 1, s.textRows);
    s.column = std::clamp(column, 1, s.textColumns);
    s.wrapped = false;
}

int TextRow() {
    return ScreenState().row;
}
int TextColumn() {
    return ScreenState().column;
}

int TextRowCount() {
    return ScreenState().textRows;
}

void SetTextColour(int colour) {
    ScreenRecord& s = ScreenState();
    s.textColour = colour & (s.colours - 1);
}

int TextColour() {
    return ScreenState().textColour;
}

void PrintTextNoBreak(const std::string& text) {
    ScreenRecord& s = ScreenState();
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char code = static_cast<unsigned char>(text[i]);
        if (code == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // one break
        if (code == '\n' || code == '\r') {
            NextLine(s);  // after a full row too: the row's wrap and the break are one
            s.wrapped = false;
        } else {
            PutCharacter(s, code);
        }
    }
}

void PrintText(const std::string& text) {
    PrintTextNoBreak(text + "\n");
}

std::vector<std::string> TextScreenRows() {
    const ScreenRecord& s = ScreenState();
    std::vector<std::string> rows;
    for (int r = 1; r <= s.textRows; ++r) {
        // A row of blanks ends with last at 0 and still gives an empty string, so string r - 1 is
        // always text row r. Code 0 counts as a blank, just like a space.
        int last = s.textColumns;
        while (last > 0 &&
               (s.characters[Cell(s, r, last)] == ' ' || s.characters[Cell(s, r, last)] == 0))
            --last;
        std::string row;
        for (int k = 1; k <= last; ++k) row += CharacterUtf8(s.characters[Cell(s, r, k)]);
        rows.push_back(row);
    }
    return rows;
}

namespace {

// The text mode counts its "pixels" in characters.
int CellWidth(const ScreenRecord& s) {
    return s.mode == 0 ? 1 : 8;
}
int CellHeight(const ScreenRecord& s) {
    return s.mode == 0 ? 1 : s.cellHeight;
}

// Rounds down where C++ division rounds towards zero, so a rectangle starting left of or above the
// screen gets the right cell: -1 / 8 gives -1 and -9 / 8 gives -2. The divisor must be positive.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Text rows or columns, counted from 1, whose pixels [first, last] lie in
// [low, high]: every one they touch, or only those wholly inside.
struct CellSpan {
    int first = 1, last = 0;
};
// The ends may come in either order. With 8-pixel cells, pixels 4 to 19 touch cells 1 to 3, but
// only cell 2 lies wholly inside. After the cut to the grid, last may be less than first, which
// means no cells.
CellSpan Span(int low, int high, int cellSize, int cells, bool wholly) {
    if (low > high) std::swap(low, high);
    CellSpan span;
    span.first = (wholly ? FloorDiv(low + cellSize - 1, cellSize) : FloorDiv(low, cellSize)) + 1;
    span.last = wholly ? FloorDiv(high + 1, cellSize) : FloorDiv(high, cellSize) + 1;
    span.first = std::max(span.first, 1);
    span.last = std::min(span.last, cells);
    return span;
}

}  // namespace

TextCells SaveTextCells(int x1, int y1, int x2, int y2) {
    const ScreenRecord& s = ScreenState();
    const CellSpan rows = Span(y1, y2, CellHeight(s), s.textRows, false);
    const CellSpan columns = Span(x1, x2, CellWidth(s), s.textColumns, false);
    TextCells cells;
    cells.firstRow = rows.first;
    cells.firstColumn = columns.first;
    cells.rows = std::max(rows.last - rows.first + 1, 0);
    cells.columns = std::max(columns.last - columns.first + 1, 0);
    // Without columns the first column may lie beyond the grid, so the rows go too and the loop
    // forms no cell address.
    if (cells.columns == 0) cells.rows = 0;
    for (int r = 0; r < cells.rows; ++r) {
        const size_t at = Cell(s, cells.firstRow + r, cells.firstColumn);
        cells.characters.insert(cells.characters.end(), &s.characters[at],
                                &s.characters[at] + cells.columns);
        cells.attributes.insert(cells.attributes.end(), &s.attributes[at],
                                &s.attributes[at] + cells.columns);
    }
    return cells;
}

void RestoreTextCells(const TextCells& cells) {
    ScreenRecord& s = ScreenState();
    // A mode switch since the save may have made the grid smaller.
    const int rows = std::min(cells.rows, s.textRows - cells.firstRow + 1);
    const int columns = std::min(cells.columns, s.textColumns - cells.firstColumn + 1);
    // A record whose characters do not fill its own rows and columns is ignored whole, before
    // anything is written.
    if (cells.characters.size() < static_cast<size_t>(cells.rows) * cells.columns) return;
    for (int r = 0; r < rows; ++r) {
        // The step is the saved width, not the cut one: a save of 80 columns put back into a grid
        // of 40 still finds its second row at 80.
        const size_t from = static_cast<size_t>(r) * cells.columns;
        const size_t at = Cell(s, cells.firstRow + r, cells.firstColumn);
        for (int k = 0; k < columns; ++k) {
            s.characters[at + k] = cells.characters[from + k];
            s.attributes[at + k] = cells.attributes[from + k];
        }
    }
}

void ClearTextCells(int x1, int y1, int x2, int y2) {
    ScreenRecord& s = ScreenState();
    // Only the grid changes here; in graphics modes the pixels are the business of whoever draws
    // the box. An empty span skips the loops.
    const CellSpan rows = Span(y1, y2, CellHeight(s), s.textRows, true);
    const CellSpan columns = Span(x1, x2, CellWidth(s), s.textColumns, true);
    for (int r = rows.first; r <= rows.last; ++r) {
        for (int k = columns.first; k <= columns.last; ++k) {
            s.characters[Cell(s, r, k)] = ' ';
            s.attributes[Cell(s, r, k)] = 0;
        }
    }
}

// Draws the text mode's grid into the pixels, 8 x 16 cells, for shots and the window.
void RenderTextMode(ScreenRecord& s) {
    // The sizes are fixed: 80 x 25 cells make 640 x 400 pixels, which s.pixels must have room for.
    for (int r = 1; r <= 25; ++r) {
        for (int k = 1; k <= 80; ++k) {
            const uint8_t* glyph = FontGlyph(s.characters[Cell(s, r, k)]);
            uint8_t ink = s.attributes[Cell(s, r, k)];
            for (int dy = 0; dy < 16; ++dy) {
                // Each of the eight glyph rows is drawn twice to fill 16 pixel rows.
                uint8_t bits = glyph[dy / 2];
                uint8_t* line =
                    &s.pixels[static_cast<size_t>((r - 1) * 16 + dy) * 640 + (k - 1) * 8];
                for (int dx = 0; dx < 8; ++dx) line[dx] = (bits & (0x80 >> dx)) ? ink : 0;
            }
        }
    }
}

}  // namespace platform
