// The editor's rack files: any rack1.rbl read over the grid, then the whole
// rack drawn with its status, the cursor walked over every cell and the
// contents scrolled: no cell value may make the editor read outside its tables.
#include "editor/flow/editor_keys.h"
#include "editor/flow/rack_files.h"
#include "editor/output/editor_screen.h"
#include "editor/state/editor_state.h"
#include "fuzz/fuzz_support.h"
#include "library/screen/display.h"
#include "library/settings/settings.h"

using namespace editor;
using namespace library;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartFresh(0.5);
    ResetEditorState();
    fuzz::WriteInputFile("rack1.rbl", std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::Guarded([] {
        int16_t maxX, maxY, maxColour;
        std::string extension;
        SetGraphicsValues(5, maxX, maxY, maxColour, extension);
        fuzz::LoadGoodImageSet("TUMBIX.VGA", 143, 7, 7, EditorState().ImageSet);
        LoadRack(1);
        RedrawRack();
        for (int16_t row = 1; row <= 25; ++row)
            for (int16_t col = 1; col <= 43; ++col) {
                HideCursor();
                EditorState().CursorColumn = col;
                EditorState().CursorRow = row;
                DrawCursor();
                ShowStatus();
            }
        for (const char* key : {"9", "0", "(", ")"}) EditorKey(key);
    });
    return 0;
}
