/*
 * Holds the library's shared settings and changes them through text commands of a keyword and a
 * value. Each command is put in capitals, split, and stored in the one settings record that the
 * rest of the library reads. The picture sizes also refresh the grid counts from the current
 * screen size, so the display mode has to be set before them. Unknown keywords change nothing.
 */
#include "library/settings/settings.h"

#include <cmath>
#include <limits>

#include "library/files/text_routines.h"
#include "library/screen/display.h"

namespace library {

namespace {

// Rounded with halves to the even neighbour; values beyond 16 bits are held
// at the nearest end of the range, since a setting must never stop the program.
int16_t SettingNumber(const std::string& text) {
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    double value = std::nearbyint(LeadingNumber(text));
    // Written as a negated comparison so that a NaN is caught here too and never reaches the cast.
    if (!(value >= std::numeric_limits<int16_t>::min())) return std::numeric_limits<int16_t>::min();
    if (value > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(value);
}

// A value that is neither word leaves the field as it was.
void SetFlag(int16_t& field, const std::string& value, const char* yes, const char* no) {
    if (value == yes) field = 1;
    if (value == no) field = 0;
}

// A size of 0 would divide by zero: the count then keeps its value.
void RefreshCount(int16_t& count, int16_t screenMax, int16_t size) {
    // The fraction is dropped: a screen maximum of 639 and a size of 16 give 39.
    if (size != 0) count = static_cast<int16_t>(std::trunc(double(screenMax) / double(size)));
}

}  // namespace

LibrarySettingsRecord& LibrarySettings() {
    static LibrarySettingsRecord record;
    return record;
}

std::array<int16_t, 256>& TranslationTable() {
    static std::array<int16_t, 256> table{};
    return table;
}

void ResetLibrarySettings() {
    LibrarySettings() = LibrarySettingsRecord{};
    TranslationTable().fill(0);
}

void ApplySettingCommand(const std::string& command) {
    const std::string text = Capitals(command);
    const std::string keyword = TextBeforeFirst(text, " ");
    // The value is what follows the last space, so words between keyword and value are passed
    // over.
    const std::string value = TextAfterLast(text, " ");
    LibrarySettingsRecord& s = LibrarySettings();
    const DisplayRecord& d = Display();

    if (keyword == "WRITEPROTECTED") {
        SetFlag(s.WRITEPROTECTED, value, "YES", "NO");
    } else if (keyword == "MOVEPUSHBUTTONS") {
        SetFlag(s.MOVEPUSHBUTTONS, value, "YES", "NO");
    } else if (keyword == "TRANSLATIONTABLE") {
        SetFlag(s.TRANSLATIONTABLE, value, "ON", "OFF");
    } else if (keyword == "SKIPSIZE") {
        s.SKIPSIZE = SettingNumber(value);
    } else if (keyword == "XSIZE") {
        // The size is stored even when it is 0, though the count then still belongs to the
        // previous size.
        s.XSIZE = SettingNumber(value);
        RefreshCount(s.CellsAcross, d.ScreenMaxX, s.XSIZE);
    } else if (keyword == "YSIZE") {
        s.YSIZE = SettingNumber(value);
        RefreshCount(s.CellsDown, d.ScreenMaxY, s.YSIZE);
    } else if (keyword == "NUMBLOCKS") {
        s.NUMBLOCKS = SettingNumber(value);
    } else if (keyword == "DLGBORDER") {
        s.DLGBORDER = SettingNumber(value);
    }
}

int16_t IsWriteProtected() {
    return LibrarySettings().WRITEPROTECTED;
}

}  // namespace library
