// Editing sessions: any rack1.rbl, any second rack file and any keys through
// the editor's main loop (drawing in every set, cursor keys, scrolling, save,
// reload, paging, go to, copy and swap with typed rack numbers, help, leave).
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "editor/flow/editor_keys.h"
#include "editor/flow/rack_files.h"
#include "editor/output/character_sets.h"
#include "editor/output/editor_screen.h"
#include "editor/state/editor_state.h"
#include "fuzz/fuzz_support.h"
#include "library/screen/display.h"
#include "platform/program/program.h"
#include "platform/screen/screen.h"

using namespace editor;
using namespace library;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    fuzz::StartFresh(1.0);
    ResetEditorState();
    const std::string rack1 = input.Part();
    const std::string rack2 = input.Part();
    fuzz::WriteInputFile("rack1.rbl", rack1);
    fuzz::WriteInputFile("RACK2.rbl", rack2);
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
    // Every rack the session wrote is a whole rack file, and no temporary
    // file is left beside them.
    fuzz::EnterWorkFolder();
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name[0] == '.') std::abort();
        std::string lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.rfind("rack", 0) != 0) continue;
        const std::string bytes = fuzz::ReadInputFile(name);
        if ((name == "rack1.rbl" && bytes == rack1) || (name == "RACK2.rbl" && bytes == rack2))
            continue;
        if (bytes.size() != 2525 || static_cast<uint8_t>(bytes[0]) != 0xFD || bytes[5] != '\xd6' ||
            bytes[6] != '\x09')
            std::abort();
    }
    fuzz::ReturnHome();
    return 0;
}
