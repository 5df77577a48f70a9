/*
 * Shows a text file page by page, drawing each line with the given pictures and waiting for a key
 * or button after each page. A line reading WAIT closes a page, and the end of the file closes the
 * last one. Esc leaves early.
 */
#include "library/settings/instructions.h"

#include <algorithm>
#include <string>

#include "library/screen/image_drawing.h"
#include "library/screen/push_buttons.h"
#include "library/settings/library_start.h"
#include "library/settings/settings.h"
#include "platform/files/files.h"
#include "platform/numbers/numbers.h"
#include "platform/screen/screen.h"

namespace library {

namespace {

bool EndsPage(const std::string& line) {
    return platform::SameIgnoringCase(line, "WAIT");
}

// A line that begins with a space keeps its own indentation from column 0;
// every other line stands centred.
int StartColumn(const std::string& line, int cellsAcross) {
    if (!line.empty() && line[0] == ' ') return 0;
    // On 40 cells a line of 11 characters starts at 20 - 5 = 15.
    return cellsAcross / 2 - static_cast<int>(line.size()) / 2;
}

}  // namespace

void ShowInstructions(std::span<const int16_t> imageSet) {
    FlushKeyboard();
    platform::TextFile file = platform::OpenTextFile(LibraryStart().familyName + ".INS");
    const LibrarySettingsRecord& settings = LibrarySettings();
    // A negative count would turn into a huge size and no line would be cut.
    const size_t width = static_cast<size_t>(std::max<int>(settings.CellsAcross, 0));
    for (;;) {
        platform::ClearScreen();
        int row = 0;
        for (;;) {
            std::string line = platform::ReadTextLine(file);
            if (EndsPage(line)) break;
            if (line.size() > width) line.resize(width);
            // Lines below the grid are still read, so that the next page starts after its WAIT.
            if (row <= settings.CellsDown)
                DrawCellText(line, static_cast<int16_t>(StartColumn(line, settings.CellsAcross)),
                             static_cast<int16_t>(row), imageSet);
            ++row;
            if (platform::AtEndOfFile(file)) break;
        }
        // Checked after a WAIT too, so a file that ends with one shows no empty page.
        const bool lastPage = platform::AtEndOfFile(file);
        std::string key;
        while (key.empty()) key = ReadKeyOrButton();
        if (lastPage || key == KeyEsc) return;
    }
}

}  // namespace library
