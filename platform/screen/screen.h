// The screen: its modes, pixels, stored pictures, boxes and lines, the
// palette, and the picture a shot keeps.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

// Screen modes by the library's mode code: 0 the 80 x 25 text mode; 1 320x200x4,
// 2 640x200x2, 3 640x200x16, 4 640x350x16, 5 320x200x256, 6 640x480x16, 7 320x200x16.
// Switching clears the screen, homes the text cursor and sets the default
// text colour. Codes outside 0..7 are ignored.
void SetScreenMode(int mode);
int ScreenMode();
int ScreenWidth();   // pixels (80 in the text mode)
int ScreenHeight();  // pixels (25 in the text mode)
int ColourCount();   // 4, 2, 16 or 256 (16 in the text mode)

void ClearScreen();  // clears pixels and text, homes the text cursor

enum class PutAction { Pset, Preset, And, Or, Xor };

// Puts the stored picture that begins at picture[0] (word 0 width in bits per
// plane, word 1 rows, then the rows in the current mode's layout) with its top
// left corner at (x, y). Reads only inside `picture`; a picture that does not
// fit in it draws nothing. Parts outside the screen are clipped.
void PutPicture(int x, int y, std::span<const int16_t> picture, PutAction action);

// Stores the rectangle (x1, y1)-(x2, y2) in the stored-picture layout of the
// current mode. Returns false (storing nothing) when it does not fit in `buffer`.
bool SaveRect(int x1, int y1, int x2, int y2, std::span<int16_t> buffer);

// Moves a picture that is drawn through its mask, as the ball is. When
// `putBack`, puts `background` back at (fromX, fromY) as PutPicture with Pset
// does; then saves the width x height rectangle at (x, y) into `background`
// as SaveRect does, and puts `mask` there with And and `picture` with Or. The
// same as those four calls, in one pass over the rows where all of it lies
// wholly on the screen in the 256-colour layout. Returns what SaveRect would.
bool MoveMaskedPicture(bool putBack, int fromX, int fromY, std::span<int16_t> background, int x,
                       int y, int width, int height, std::span<const int16_t> mask,
                       std::span<const int16_t> picture);

void SetPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // 0 outside the screen
void DrawLine(int x1, int y1, int x2, int y2, int colour);
void DrawBox(int x1, int y1, int x2, int y2, int colour);
void FillBox(int x1, int y1, int x2, int y2, int colour);

// Sets palette entry i from (red, green, blue) intensities 0..63.
void SetPaletteEntry(int index, int red, int green, int blue);

// The current screen as 8-bit colour numbers, row after row, and its palette
// as 8-bit RGB (three bytes a colour, ColourCount() colours).
std::vector<uint8_t> ScreenPixels();
std::vector<uint8_t> ScreenPaletteRgb();

// The whole screen as it stands (pixels, palette, text cells, the cursor and
// text colour), so that whatever covers it for a while (a prompt over the
// playfield) can give it back exactly.
struct ScreenRecord;
struct SavedScreen {
    std::unique_ptr<ScreenRecord> record;
    SavedScreen();
    SavedScreen(SavedScreen&&) noexcept;
    SavedScreen& operator=(SavedScreen&&) noexcept;
    ~SavedScreen();
};
SavedScreen SaveScreen();
void RestoreScreen(const SavedScreen& saved);

}  // namespace platform
