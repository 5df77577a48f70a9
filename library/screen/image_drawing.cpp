#include "library/screen/image_drawing.h"

#include "library/settings/settings.h"
#include "platform/screen/screen.h"

namespace library {

namespace {

// Picture n starts at word n * SKIPSIZE and may run to the array's end; the
// platform reads no further. A start outside the array draws nothing.
void PutSlot(long picture, long x, long y, std::span<const int16_t> imageSet,
             platform::PutAction action) {
    const long start = picture * LibrarySettings().SKIPSIZE;
    if (start < 0 || start >= static_cast<long>(imageSet.size())) return;
    platform::PutPicture(static_cast<int>(x), static_cast<int>(y),
                         imageSet.subspan(static_cast<size_t>(start)), action);
}

// The picture number a character selects, or 0 when it has none to draw.
long CharacterPicture(unsigned char code) {
    const LibrarySettingsRecord& s = LibrarySettings();
    long picture = s.TRANSLATIONTABLE == 1 ? TranslationTable()[code] : code;
    return picture >= 1 && picture <= s.NUMBLOCKS ? picture : 0;
}

// One picture width (XSIZE) per character from (x, y); a character without a
// picture leaves its place as it was and the next one still moves on.
void DrawTextFrom(const std::string& text, long x, long y, std::span<const int16_t> imageSet) {
    const long width = LibrarySettings().XSIZE;
    for (size_t i = 0; i < text.size(); ++i) {
        const long picture = CharacterPicture(static_cast<unsigned char>(text[i]));
        if (picture != 0)
            PutSlot(picture, x + static_cast<long>(i) * width, y, imageSet,
                    platform::PutAction::Pset);
    }
}

}  // namespace

void DrawImageAt(int16_t picture, int16_t x, int16_t y, std::span<const int16_t> imageSet) {
    PutSlot(picture, x, y, imageSet, platform::PutAction::Pset);
}

void DrawImageInCell(int16_t picture, int16_t col, int16_t row, std::span<const int16_t> imageSet) {
    const LibrarySettingsRecord& s = LibrarySettings();
    PutSlot(picture, long{col} * s.XSIZE, long{row} * s.YSIZE, imageSet, platform::PutAction::Pset);
}

void DrawCellText(const std::string& text, int16_t col, int16_t row,
                  std::span<const int16_t> imageSet) {
    const LibrarySettingsRecord& s = LibrarySettings();
    DrawTextFrom(text, long{col} * s.XSIZE, long{row} * s.YSIZE, imageSet);
}

void DrawImageText(const std::string& text, int16_t x, int16_t y,
                   std::span<const int16_t> imageSet) {
    DrawTextFrom(text, x, y, imageSet);
}

}  // namespace library
