// Editing sessions: any rack1.rbl, any second rack file and any keys through
// the editor's main loop (drawing in every set, cursor keys, scrolling, save,
// reload, paging, go to, copy and swap with typed rack numbers, help, leave).
#include "editor/character_sets.h"
#include "editor/editor_keys.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/rack_files.h"
#include "fuzz/fuzz_support.h"
#include "library/screen/display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    fuzz::StartFresh(1.0);
    ResetEditorState();
    fuzz::WriteInputFile("rack1.rbl", input.Part());
    fuzz::WriteInputFile("RACK2.rbl", input.Part());
    std::string keys = input.Rest();
    fuzz::Guarded([&] {
        EditorStateRecord& s = EditorState();
        int16_t maxX, maxY, maxColour;
        std::string extension;
        SetGraphicsValues(5, maxX, maxY, maxColour, extension);
        fuzz::ImageHeader h = fuzz::LoadGoodImageSet("TUMBIX.VGA", 143, 7, 7, s.ImageSet);
        s.SkipSize = h.skipSize;
        s.NumBlocks = h.count;
        s.XSize = h.width;
        s.YSize = h.height;
        BuildCharacterSets();
        platform::ClearScreen();
        LoadRack(1);
        RedrawRack();
        ShowCharacterSet();
        fuzz::QueueKeys(keys);
        platform::SetCloseAction(platform::CloseAction::Report);
        EditorMainLoop();
    });
    return 0;
}
