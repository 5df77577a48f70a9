#include "editor/flow/editor_startup.h"

#include "editor/flow/editor_keys.h"
#include "editor/flow/help_screen.h"
#include "editor/flow/rack_commands.h"
#include "editor/flow/rack_files.h"
#include "editor/output/character_sets.h"
#include "editor/output/editor_screen.h"
#include "editor/rules/edit_history.h"
#include "editor/rules/rack_recovery.h"
#include "editor/rules/swap_journal.h"
#include "editor/state/editor_state.h"
#include "library/screen/dialog_box.h"
#include "library/screen/display.h"
#include "library/settings/family.h"
#include "library/settings/settings.h"
#include "library/settings/startup_options.h"
#include "library/settings/title_screen.h"
#include "platform/files/files.h"
#include "platform/program/program.h"
#include "platform/screen/screen.h"

using library::AskWriteProtected;
using library::ChooseStartupOptions;
using library::FamilyName;
using library::FamilyVersion;
using library::InitLibrary;
using library::IsWriteProtected;
using library::LoadImageSet;
using library::LoadPalette;
using library::MessageBox;
using library::SetGraphicsValues;

namespace editor {

namespace {

// The graphics code the editor holds before the configuration speaks: none
// of the modes, so that a configuration naming no mode gets the start-up
// options' own choice.
constexpr int16_t NoGraphicsMode = 0;
constexpr int16_t SwapNoteColour = 12;

void ChooseOptions() {
    EditorStateRecord& s = EditorState();
    s.GraphicsMode = NoGraphicsMode;
    s.SoundCode = 0;
    // The editor's user is never asked to reset the high scores; the table
    // itself is not touched, so a game beside the editor always finds it.
    ChooseStartupOptions(FamilyName, s.GraphicsMode, s.SoundCode, 0, 0);
}

void LoadFirstRack() {
    EditorStateRecord& s = EditorState();
    s.CurrentRack = 1;
    // There is no rack to stay on yet: a first rack that cannot be read ends the editor.
    platform::FileState loaded = RackFileState(s.CurrentRack);
    const std::string fault = ReadRack(s.CurrentRack, s.RackGrid);
    if (!fault.empty()) platform::FatalError(fault);
    s.RackChanged = 0;
    s.LoadedRackFile = std::move(loaded);
    GridLoaded(s.RackGrid, false);
}

void StartGraphics() {
    EditorStateRecord& s = EditorState();
    int16_t maxX = 0, maxY = 0, maxColour = 0;
    std::string extension;
    SetGraphicsValues(s.GraphicsMode, maxX, maxY, maxColour, extension);
    InitLibrary(FamilyName, FamilyVersion, s.CalibrationCount, 0);
    if (s.GraphicsMode == 5) LoadPalette("00000001.rgb");
    LoadImageSet(FamilyName, s.ImageSet, s.SkipSize, s.NumBlocks, s.XSize, s.YSize);
}

}  // namespace

void RunEditor() {
    ResetEditorState();
    platform::SetEndingRoutine(KeepUnsavedWork);
    platform::SetUnsavedWorkCheck([] { return EditorState().RackChanged == 1; });
    platform::ClearScreen();
    platform::CheckProgramIntegrity();
    platform::ClearScreen();
    AskWriteProtected();
    if (IsWriteProtected() == 1) {
        MessageBox(
            "Sorry, but you need to be able to SAVE changed racks.  The disk is not writable.", 14);
        platform::EndProgram(0);
    }
    ChooseOptions();
    ShowEditorHelp();
    StartGraphics();
    BuildCharacterSets();

    EditorStateRecord& s = EditorState();
    platform::ClearScreen();
    // Before any rack is read: a swap cut short is finished first.
    CutShortSwap cutShort = CutShortSwap::None;
    const std::string swapNote = FinishCutShortSwap(cutShort);
    // Editing on would let a save be overwritten when the swap is finished later.
    if (cutShort == CutShortSwap::Stuck) platform::FatalError(swapNote);
    s.CurrentSet = 1;
    LoadFirstRack();
    RedrawRack();
    ShowCharacterSet();
    s.CursorColumn = 1;
    s.CursorRow = 1;

    // From here on closing the window must not lose unsaved changes.
    platform::SetCloseAction(platform::CloseAction::Report);
    if (!swapNote.empty()) MessageBox(swapNote, SwapNoteColour);
    // A recovered copy taken is the first step of the history, as on any
    // rack loaded later.
    const RackGridCells loaded = s.RackGrid;
    OfferRecoveredCopy();
    RecordChange(loaded);
    EditorMainLoop();
}

}  // namespace editor
